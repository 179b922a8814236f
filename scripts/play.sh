#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it in a desktop window.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
ensure_packages "$QUILLMOOR_ROOT/scripts/packages-play.txt"
build_preset release
cd "$QUILLMOOR_ROOT"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-}" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): run this from a desktop session to play." >&2
  # Without a window, at least show a level in the terminal when the levels tool is built.
  if [ -x build/release/tools/quillmoor-levels ]; then
    exec build/release/tools/quillmoor-levels show --pack 0 --level 0 --color
  fi
  exit 1
fi
exec build/release/tools/quillmoor "$@"
