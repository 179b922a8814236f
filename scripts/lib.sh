# Shared helpers for the set-up scripts. Source it; do not run it.
set -euo pipefail

QUILLMOOR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# step TEXT: one line saying what happens next.
step() {
  echo "==> $*"
}

# quietly COMMAND...: runs the command with its output in a log file, shown
# only when the command fails (then the script stops).
quietly() {
  local log
  log="$(mktemp "${TMPDIR:-/tmp}/quillmoor-setup-XXXXXX.log")"
  if ! "$@" >"$log" 2>&1; then
    echo "failed: $*" >&2
    echo "---- output ($log) ----" >&2
    cat "$log" >&2
    exit 1
  fi
  rm -f "$log"
}

# ensure_packages LIST_FILE...: installs the Debian packages named in the files
# (one a line, '#' comments) that are not installed yet.
ensure_packages() {
  local wanted=() missing=() pkg
  while read -r pkg; do
    [ -n "$pkg" ] && wanted+=("$pkg")
  done < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$@")
  step "Checking ${#wanted[@]} Debian packages"
  for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    step "All packages are installed"
    return 0
  fi
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  step "Updating the package lists"
  quietly "${sudo[@]}" apt-get update
  step "Installing ${#missing[@]} packages: ${missing[*]}"
  quietly "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build_preset NAME: configures and builds one CMake preset.
build_preset() {
  step "Configuring the $1 build"
  quietly cmake --preset "$1" -S "$QUILLMOOR_ROOT"
  step "Building the $1 build"
  cmake --build --preset "$1" -j "$(nproc)"
}
