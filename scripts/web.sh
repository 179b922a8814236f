#!/usr/bin/env bash
# Builds the game for web browsers into build/web/ (index.html, quillmoor.js,
# quillmoor.wasm and quillmoor.data, the packed assets, and the decoding
# worker quillmoor-decoder.js and .wasm). With --serve it then
# serves that folder on 127.0.0.1 (--port N, default 8080) and prints the
# address to open.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

serve=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1 ;;
    --port)
      [ $# -ge 2 ] || { echo "web.sh: --port needs a number" >&2; exit 2; }
      port="$2"
      shift
      ;;
    -h | --help)
      echo "usage: bash scripts/web.sh [--serve [--port N]]"
      exit 0
      ;;
    *)
      echo "web.sh: unknown option '$1' (usage: bash scripts/web.sh [--serve [--port N]])" >&2
      exit 2
      ;;
  esac
  shift
done
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -gt 65535 ]; then
  echo "web.sh: --port '$port' is not a number from 0 to 65535" >&2
  exit 2
fi

if [ -z "${QUILLMOOR_PACKAGES_READY:-}" ]; then
  ensure_packages "$QUILLMOOR_ROOT/scripts/packages-web.txt"
fi
# Emscripten's tools find Debian's JavaScript modules (acorn, terser) there.
export NODE_PATH=/usr/share/nodejs
build_preset web
step "The page is in build/web ($(du -sh "$QUILLMOOR_ROOT/build/web" | cut -f1))"
if [ "$serve" -eq 1 ]; then
  exec node "$QUILLMOOR_ROOT/platform/web/serve.mjs" "$QUILLMOOR_ROOT/build/web" "$port"
fi
