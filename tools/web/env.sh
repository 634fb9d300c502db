# shellcheck shell=bash
# Environment for building Fizzle for the browser with Debian's emscripten.
# Source it (". tools/web/env.sh"); tools/web/deps.sh does, and so should the web build of the
# game, so both compile with the same cache and find the same dependency prefix.
# It only sets variables: safe under `set -euo pipefail` and in an interactive shell.

# Everything built for the web lives outside the work tree, shared by all checkouts.
export FIZZLE_WEB_CACHE="${FIZZLE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fizzle/web}"

# emscripten runs its JS optimiser with the `node` on PATH. Debian's node finds Debian's
# node-acorn by itself; any other node (nodesource, nvm) needs to be told where it is.
fizzle_web_acorn_dir=""
if command -v dpkg >/dev/null 2>&1; then
  fizzle_web_acorn_dir="$(dpkg -L node-acorn 2>/dev/null | sed -n 's|/acorn/package\.json$||p' | head -n 1)"
fi
fizzle_web_acorn_dir="${fizzle_web_acorn_dir:-/usr/share/nodejs}"
case ":${NODE_PATH:-}:" in
  *":$fizzle_web_acorn_dir:"*) ;;
  *) export NODE_PATH="$fizzle_web_acorn_dir${NODE_PATH:+:$NODE_PATH}" ;;
esac
unset fizzle_web_acorn_dir

# Debian ships emscripten's system libraries as a frozen, read-only cache under /usr/share.
# Our own cache can build the variants it lacks (libc++ with exceptions, ...) the first time.
export EM_CACHE="$FIZZLE_WEB_CACHE/emcache"
# An empty value reads as false to emscripten's config (any non-empty string, even "0", is true).
export EM_FROZEN_CACHE=""

# The dependency prefix tools/web/deps.sh last completed, when there is one.
if [ -z "${FIZZLE_WEB_PREFIX:-}" ] && [ -r "$FIZZLE_WEB_CACHE/current-prefix" ]; then
  FIZZLE_WEB_PREFIX="$(cat "$FIZZLE_WEB_CACHE/current-prefix")"
  export FIZZLE_WEB_PREFIX
fi

# The CMake toolchain for the web build: emscripten's, plus the prefix above.
FIZZLE_WEB_TOOLCHAIN="$(cd "$(dirname "${BASH_SOURCE[0]:-$0}")/../../cmake/web" 2>/dev/null && pwd)/toolchain.cmake"
export FIZZLE_WEB_TOOLCHAIN
