# shellcheck shell=bash
# Shared by the tools/web scripts (sourced): installing the Debian packages they need.
# Expects `set -euo pipefail` and a `log` function from the script that sources it.

export DEBIAN_FRONTEND=noninteractive

# Runs a command as root: directly, or through sudo for a user (asked only when needed).
web_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    log "error: not root and no sudo: cannot run $*"
    exit 1
  fi
}

web_apt_updated=0
# Reads the package lists anew (after sources were added, say).
web_apt_refresh() {
  log "apt-get update"
  web_as_root apt-get update -qq
  web_apt_updated=1
}
# Reads them at most once a run.
web_apt_update() {
  [ "$web_apt_updated" -eq 1 ] || web_apt_refresh
}

web_installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

# Installs whichever of the packages are missing; returns at once when none is.
web_apt_install() {
  local missing=() pkg
  for pkg in "$@"; do
    web_installed "$pkg" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  web_apt_update
  log "installing ${missing[*]}"
  web_as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
