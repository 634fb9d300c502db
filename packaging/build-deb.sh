#!/usr/bin/env bash
# Builds the optimised game and packs it as build/release/fizzle_<version>_<arch>.deb.
# Needs what tools/setup.sh installs, plus dpkg-dev and file (CPack's dependency scan).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
missing=()
for pkg in dpkg-dev file; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "build-deb: installing ${missing[*]}" >&2
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFIZZLE_TESTS=OFF -DFIZZLE_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB)
ls "$build"/fizzle_*.deb
