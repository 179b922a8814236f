# Shared helpers for the set-up scripts. Source it; do not run it.
set -euo pipefail

QUILLMOOR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# step TEXT: one line saying what happens next.
step() {
  echo "==> $*"
}

# quietly [--show REGEX] COMMAND...: runs the command with its output in a log
# file, shown only when the command fails (then the script stops); on success
# only the log's lines that match REGEX are printed.
quietly() {
  local log show=""
  if [ "$1" = "--show" ]; then
    show=$2
    shift 2
  fi
  log="$(mktemp "${TMPDIR:-/tmp}/quillmoor-setup-XXXXXX.log")"
  if ! "$@" >"$log" 2>&1; then
    echo "failed: $*" >&2
    echo "---- output ($log) ----" >&2
    cat "$log" >&2
    exit 1
  fi
  [ -z "$show" ] || grep -E "$show" "$log" || true
  rm -f "$log"
}

# ensure_packages LIST_FILE...: installs the Debian packages named in the files
# (one a line, '#' comments) that are not installed yet. A line "PACKAGE
# COMMAND" names a package wanted only when no program COMMAND is on the PATH.
ensure_packages() {
  local wanted=() missing=() pkg command
  while read -r pkg command; do
    [ -n "$pkg" ] || continue
    [ -n "$command" ] && command -v "$command" >/dev/null && continue
    wanted+=("$pkg")
  done < <(sed -e 's/#.*//' "$@")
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

# build_jobs: the build's parallel jobs as cmake --build options: none when
# CMAKE_BUILD_PARALLEL_LEVEL is set (cmake reads it), else one per processor.
build_jobs() {
  [ -n "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ] || echo "-j $(nproc)"
}

# build_preset NAME: configures and builds one CMake preset (the targets the
# build preset names), the compiler's output in the log shown on failure.
build_preset() {
  step "Configuring the $1 build"
  quietly cmake --preset "$1" -S "$QUILLMOOR_ROOT"
  step "Building the $1 build"
  # shellcheck disable=SC2046 # build_jobs is zero or two words
  quietly cmake --build --preset "$1" $(build_jobs)
}
