#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
ensure_packages "$QUILLMOOR_ROOT/scripts/packages-play.txt"
build_preset release
cd "$QUILLMOOR_ROOT"
exec build/release/tools/quillmoor-levels show --pack 0 --level 0 --color "$@"
