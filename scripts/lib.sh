# Shared helpers for the set-up scripts. Source it; do not run it.
set -euo pipefail

QUILLMOOR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# ensure_packages LIST_FILE...: installs the Debian packages named in the files
# (one a line, '#' comments) that are not installed yet.
ensure_packages() {
  local wanted=() missing=() pkg
  while read -r pkg; do
    [ -n "$pkg" ] && wanted+=("$pkg")
  done < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$@")
  for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build_preset NAME: configures and builds one CMake preset.
build_preset() {
  cmake --preset "$1" -S "$QUILLMOOR_ROOT" >/dev/null
  cmake --build --preset "$1" -j "$(nproc)"
}
