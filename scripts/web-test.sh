#!/usr/bin/env bash
# Runs the web page's browser tests (tests/platform/web/) in headless
# Chromium against the page in build/web (bash scripts/web.sh builds it) and
# the native tools in build/ci (the solver's drags, the desktop painter's
# screenshots). Extra arguments go to node's test runner, e.g.
# --test-name-pattern=sound.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
tests="$QUILLMOOR_ROOT/tests/platform/web"
if ! command -v npm >/dev/null; then
  ensure_packages <(echo npm)
fi
# The lock file pins Playwright's core; nothing is fetched when it is in place.
if [ ! -f "$tests/node_modules/.package-lock.json" ] ||
  [ "$tests/package-lock.json" -nt "$tests/node_modules/.package-lock.json" ]; then
  step "Installing the browser tests' npm packages"
  quietly npm ci --prefix "$tests" --no-audit --no-fund
fi
step "Running the browser tests in headless Chromium"
quietly --show "^ℹ (tests|pass|fail|duration)" node --test --test-concurrency=1 --test-reporter=spec "$@" "$tests"/*.test.mjs
