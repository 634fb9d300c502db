#!/usr/bin/env bash
# Builds the web probe against the dependency prefix (tools/web/deps.sh first, which returns at
# once when it is up to date) and checks it in Debian's headless Chromium: every library answers,
# the canvas is drawn, the console shows no error. Leaves a screenshot of the canvas.
#
#   tools/web/hello/run.sh [screenshot.png]     (default: build/web-deps-probe/hello/probe.png)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../../.." && pwd)"
log() { echo "web-probe: $*" >&2; }
# shellcheck source=tools/web/lib.sh
. "$repo/tools/web/lib.sh"

# The page driver's version is pinned: Playwright speaks Chromium's protocol, which moves.
PLAYWRIGHT_VERSION=1.66.1

"$repo/tools/web/deps.sh" >/dev/null
# shellcheck source=tools/web/env.sh
. "$repo/tools/web/env.sh"
build="$repo/build/web-deps-probe/hello"
shot="${1:-$build/probe.png}"

web_apt_install chromium fonts-noto-cjk
# Any node and npm will do (emscripten already needs node); Debian's only where there are none,
# as its npm package conflicts with other distributions of node.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  web_apt_install nodejs npm
fi
# playwright-core alone, which downloads no browser; kept in the cache, not in the tree.
node_dir="$FIZZLE_WEB_CACHE/node"
have="$(node -p "require('$node_dir/node_modules/playwright-core/package.json').version" 2>/dev/null || true)"
if [ "$have" != "$PLAYWRIGHT_VERSION" ]; then
  log "installing playwright-core $PLAYWRIGHT_VERSION into $node_dir"
  mkdir -p "$node_dir"
  npm install --prefix "$node_dir" --no-audit --no-fund --loglevel=error \
    "playwright-core@$PLAYWRIGHT_VERSION" >/dev/null
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$FIZZLE_WEB_TOOLCHAIN" \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"
FIZZLE_PLAYWRIGHT="$node_dir" node "$here/check.cjs" "$build" "$shot"
