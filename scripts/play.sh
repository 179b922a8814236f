#!/usr/bin/env bash
# Installs what the game needs, builds the desktop program and the levels
# tool (nothing else) and starts the game in a desktop window. Without a
# display it shows a level in the terminal instead and exits 1.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
ensure_packages "$QUILLMOOR_ROOT/scripts/packages-play.txt"
build_preset play
cd "$QUILLMOOR_ROOT"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-}" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset), so here is the first level in the terminal:"
  # The partition's log lines on standard error matter only when it fails.
  log="$(mktemp "${TMPDIR:-/tmp}/quillmoor-setup-XXXXXX.log")"
  if ! build/play/tools/quillmoor-levels show --pack 0 --level 0 --color 2>"$log"; then
    cat "$log" >&2
    exit 1
  fi
  rm -f "$log"
  echo "To play, run this from a desktop session, or under a virtual display: xvfb-run bash scripts/play.sh" \
    "(Debian package xvfb)" >&2
  exit 1
fi
exec build/play/tools/quillmoor "$@"
