#!/usr/bin/env bash
# Runs the web page's browser tests (tests/platform/web/) in headless
# Chromium against the page in build/web (bash scripts/web.sh builds it) and
# the native tools in build/ci (the solver's drags, the desktop painter's
# screenshots). Extra arguments go to node's test runner, e.g.
# --test-name-pattern=sound.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
tests="$QUILLMOOR_ROOT/tests/platform/web"

# The levels must be the same puzzles in the page as everywhere else.
step "Comparing level generation in WebAssembly with the native build"
wasm_levels=(node "$QUILLMOOR_ROOT/build/web-cmake/tools/levels/quillmoor-levels.js")
native_levels=("$QUILLMOOR_ROOT/build/ci/tools/quillmoor-levels")
out="$(mktemp -d "${TMPDIR:-/tmp}/quillmoor-web-levels-XXXXXX")"
trap 'rm -rf "$out"' EXIT
for query in "json --all" "json --pack 0 --seed -2147483648" "json --pack 4 --seed 1767225600"; do
  # Into files: node's exit may cut output still on its way down a pipe.
  # shellcheck disable=SC2086 # each query is several words
  "${wasm_levels[@]}" $query >"$out/wasm.json" 2>/dev/null
  # shellcheck disable=SC2086
  "${native_levels[@]}" $query >"$out/native.json" 2>/dev/null
  if ! cmp -s "$out/wasm.json" "$out/native.json"; then
    echo "web-test: quillmoor-levels $query differs between WebAssembly and the native build" >&2
    exit 1
  fi
done
echo "levels: json --all and endless seeds are the same in WebAssembly"
[ -n "${QUILLMOOR_PACKAGES_READY:-}" ] || ensure_packages "$QUILLMOOR_ROOT/scripts/packages-web.txt"
# The lock file pins Playwright's core; nothing is fetched when it is in place.
if [ ! -f "$tests/node_modules/.package-lock.json" ] ||
  [ "$tests/package-lock.json" -nt "$tests/node_modules/.package-lock.json" ]; then
  step "Installing the browser tests' npm packages"
  quietly npm ci --prefix "$tests" --no-audit --no-fund
fi
step "Running the browser tests in headless Chromium"
quietly --show "^# (tests|pass|fail|duration)" node --test --test-concurrency=1 --test-reporter=tap "$@" "$tests"/*.test.mjs
# What does not depend on the machine's speed: accessibility, best practices,
# SEO (and installability once the page has a manifest) must pass in full.
step "Auditing the page with Lighthouse on a phone profile"
quietly --show "^audit:" node "$tests/audit.mjs"
