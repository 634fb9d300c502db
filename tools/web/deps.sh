#!/usr/bin/env bash
# Builds Fizzle's dependencies for the browser: each one from its Debian source package, compiled
# by Debian's emscripten into static libraries under one prefix in the cache, outside the work tree:
#
#   $FIZZLE_WEB_CACHE/prefix-<key>/   include/, lib/, lib/cmake/, share/cmake/
#
# <key> hashes every source and header package version, emscripten's version and the recipe
# revision below, so a Debian update or a recipe change builds a new prefix beside the old one and
# a second run reuses everything. Ends by printing FIZZLE_WEB_PREFIX=<prefix> and writing the same
# path to $FIZZLE_WEB_CACHE/current-prefix, where tools/web/env.sh picks it up.
#
# Runs as root, or as a user with sudo (only apt-get needs it). Installs what it is missing.
# Environment: FIZZLE_WEB_CACHE (default ~/.cache/fizzle/web), FIZZLE_WEB_JOBS (default: nproc).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# Bump whenever a recipe below changes what it builds: the prefix key changes with it.
RECIPE_REVISION=1

# Source packages, in build order (SDL2 before its satellites, freetype before SDL2_ttf).
SOURCE_PACKAGES=(libsdl2 libsdl2-image libsdl2-mixer freetype libsdl2-ttf box2d sqlite3 fmtlib)
# Header-only libraries: Debian's -dev packages are used as they are.
HEADER_PACKAGES=(nlohmann-json3-dev libcli11-dev libtweeny-dev)
# build-essential and tcl build and run SQLite's amalgamation generator on the host.
TOOL_PACKAGES=(emscripten binaryen node-acorn dpkg-dev cmake ninja-build python3
               build-essential tcl xz-utils "${HEADER_PACKAGES[@]}")

log() { echo "web-deps: $*" >&2; }
die() { log "error: $*"; exit 1; }

# shellcheck source=tools/web/lib.sh
. "$here/lib.sh"

has_deb_src() {
  grep -Eqs '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list ||
    grep -Eqs '^Types:.*[[:space:]]deb-src([[:space:]]|$)' /etc/apt/sources.list.d/*.sources
}

# apt-get source needs a deb-src entry; Debian 12 images ship only binary ones. Mirror the
# system's own Debian entries (same URIs, suites, keys) as source entries, in a file of ours.
ensure_deb_src() {
  has_deb_src && return 0
  local tmp
  tmp="$(mktemp)"
  if [ -r /etc/apt/sources.list.d/debian.sources ]; then
    # deb822: every stanza with a `deb` type becomes the same stanza with `deb-src`.
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb([ \t\n]|$)/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
      /etc/apt/sources.list.d/debian.sources >"$tmp"
  fi
  if [ ! -s "$tmp" ]; then
    printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" \
      "Suites: bookworm bookworm-updates" "Components: main" \
      "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" "" \
      "Types: deb-src" "URIs: http://deb.debian.org/debian-security" \
      "Suites: bookworm-security" "Components: main" \
      "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" >"$tmp"
  fi
  log "adding Debian source entries: /etc/apt/sources.list.d/fizzle-deb-src.sources"
  web_as_root install -m 0644 "$tmp" /etc/apt/sources.list.d/fizzle-deb-src.sources
  rm -f "$tmp"
  web_apt_refresh
}

web_apt_install "${TOOL_PACKAGES[@]}"
ensure_deb_src
# shellcheck source=tools/web/env.sh
. "$here/env.sh"
unset FIZZLE_WEB_PREFIX # this run decides it
CACHE="$FIZZLE_WEB_CACHE"
JOBS="${FIZZLE_WEB_JOBS:-$(nproc)}"
mkdir -p "$CACHE/src" "$CACHE/logs" "$EM_CACHE"
# One run at a time per cache: a second one waits for the first (minutes, not hours).
exec 9>"$CACHE/.lock"
if ! flock -n 9; then
  log "another deps.sh is building in $CACHE; waiting for it"
  flock -w 3600 9 || die "gave up waiting for $CACHE/.lock"
fi

# The highest version of each source package in apt's lists: what `apt-get source` would fetch.
declare -A VERSION=()
read_versions() {
  local pkg ver
  VERSION=()
  while read -r pkg ver; do
    if [ -z "${VERSION[$pkg]:-}" ] || dpkg --compare-versions "$ver" gt "${VERSION[$pkg]}"; then
      VERSION[$pkg]="$ver"
    fi
  done < <(apt-cache showsrc --only-source "${SOURCE_PACKAGES[@]}" 2>/dev/null |
             awk '/^Package: /{p=$2} /^Version: /{print p, $2}')
}
read_versions
for pkg in "${SOURCE_PACKAGES[@]}"; do
  if [ -z "${VERSION[$pkg]:-}" ]; then
    web_apt_update
    read_versions
    break
  fi
done
for pkg in "${SOURCE_PACKAGES[@]}"; do
  [ -n "${VERSION[$pkg]:-}" ] || die "no source package $pkg in apt's lists"
done

manifest() {
  local pkg
  echo "recipe $RECIPE_REVISION"
  echo "emscripten $(dpkg-query -W -f='${Version}' emscripten)"
  for pkg in "${SOURCE_PACKAGES[@]}"; do echo "$pkg ${VERSION[$pkg]}"; done
  for pkg in "${HEADER_PACKAGES[@]}"; do echo "$pkg $(dpkg-query -W -f='${Version}' "$pkg")"; done
}
KEY="$(manifest | sha256sum | cut -c1-12)"
PREFIX="$CACHE/prefix-$KEY"
export FIZZLE_WEB_PREFIX="$PREFIX"

finish() {
  printf '%s\n' "$PREFIX" >"$CACHE/current-prefix.tmp"
  mv "$CACHE/current-prefix.tmp" "$CACHE/current-prefix"
  echo "FIZZLE_WEB_PREFIX=$PREFIX"
}

if [ -e "$PREFIX/.complete" ]; then
  log "up to date: $PREFIX"
  finish
  exit 0
fi
mkdir -p "$PREFIX/.stamps" "$PREFIX/include" "$PREFIX/lib"
manifest >"$PREFIX/versions.txt"
BUILD_ROOT="$CACHE/build/prefix-$KEY"

# Unpacks (with Debian's patches applied) into $CACHE/src/<pkg>-<version>, shared by prefixes.
fetch_source() {
  local pkg="$1" ver="$2" dir="$CACHE/src/$1-$2" tmp
  if [ ! -e "$dir/.unpacked" ]; then
    rm -rf "$dir"
    tmp="$(mktemp -d "$CACHE/src/.fetch-XXXXXX")"
    (cd "$tmp" && apt-get source -qq --only-source "$pkg=$ver") >"$CACHE/logs/fetch-$pkg-$ver.log" 2>&1 ||
      { tail -n 20 "$CACHE/logs/fetch-$pkg-$ver.log" >&2; die "apt-get source $pkg=$ver failed"; }
    mv "$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -n 1)" "$dir"
    rm -rf "$tmp"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# Configures, builds and installs a CMake project into the prefix as static libraries.
cmake_package() {
  local src="$1" bld="$2"
  shift 2
  cmake -S "$src" -B "$bld" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$FIZZLE_WEB_TOOLCHAIN" -DFIZZLE_WEB_PREFIX="$PREFIX" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_INSTALL_LIBDIR=lib \
    -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$bld" -j "$JOBS"
  cmake --install "$bld"
}

# The SDL2 satellites export only `<name>::<name>-static` when static, and the mixer's and ttf's
# exports lose their link to SDL2. The game links `<name>::<name>`, as the shared Debian packages
# name it: appended to the package's own config file.
add_static_alias() {
  local name="$1" config="$PREFIX/lib/cmake/$1/$1Config.cmake"
  [ -f "$config" ] || die "$config missing"
  cat >>"$config" <<EOF

# Added by Fizzle's tools/web/deps.sh: the target name the shared library's config gives, and
# the static library's own dependency on SDL2.
if(TARGET $name::$name-static AND NOT TARGET $name::$name)
  include(CMakeFindDependencyMacro)
  find_dependency(SDL2 CONFIG)
  set_property(TARGET $name::$name-static APPEND PROPERTY INTERFACE_LINK_LIBRARIES SDL2::SDL2-static)
  add_library($name::$name ALIAS $name::$name-static)
endif()
EOF
}

build_libsdl2() {
  # Emscripten's own backends (WebGL through GLES2, Web Audio, html5 input). No threads: pthreads
  # in the browser need cross-origin isolation, which the game's host won't have.
  cmake_package "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL2_DISABLE_SDL2MAIN=ON -DSDL2_DISABLE_UNINSTALL=ON
  # SDL's Web Audio code calls two of emscripten's JS library functions from inline JS, where
  # the linker can't see them; emscripten's own SDL2 port asks for them the same way. A file, as
  # the names start with `$`, which no command line through CMake and ninja carries intact.
  local dir="$PREFIX/lib/cmake/SDL2"
  # shellcheck disable=SC2016 # literal names
  printf '%s\n' '$autoResumeAudioContext' '$dynCall' >"$dir/emscripten-library-funcs.txt"
  cat >>"$dir/SDL2Config.cmake" <<'EOF'

# Added by Fizzle's tools/web/deps.sh: JS library functions SDL's audio calls from inline JS.
# A link that sets DEFAULT_LIBRARY_FUNCS_TO_INCLUDE itself replaces this and must list them too.
if(TARGET SDL2::SDL2-static)
  get_property(_fizzle_opts TARGET SDL2::SDL2-static PROPERTY INTERFACE_LINK_OPTIONS)
  if(NOT _fizzle_opts MATCHES "DEFAULT_LIBRARY_FUNCS_TO_INCLUDE")
    set_property(TARGET SDL2::SDL2-static APPEND PROPERTY INTERFACE_LINK_OPTIONS
      "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/emscripten-library-funcs.txt")
  endif()
  unset(_fizzle_opts)
endif()
EOF
}

build_libsdl2-image() {
  # Only the built-in readers: stb_image for PNG/JPEG, nanosvg for SVG. "Vendored" must be on
  # even though nothing external is built: otherwise the installed config asks for libpng.
  cmake_package "$1" "$2" -DSDL2IMAGE_VENDORED=ON -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
  add_static_alias SDL2_image
}

build_libsdl2-mixer() {
  # WAV and Ogg Vorbis (bundled stb_vorbis) are all the game plays.
  cmake_package "$1" "$2" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_WAVE=ON
  add_static_alias SDL2_mixer
}

build_freetype() {
  # No optional libraries: the game's fonts are plain OpenType, and harfbuzz is not used.
  cmake_package "$1" "$2" -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
}

build_libsdl2-ttf() {
  # Debian strips the vendored freetype and harfbuzz; the freetype built above is found instead.
  cmake_package "$1" "$2" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  add_static_alias SDL2_ttf
}

build_box2d() {
  cmake_package "$1" "$2" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
}

build_fmtlib() {
  cmake_package "$1" "$2" -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_INSTALL=ON
}

build_sqlite3() {
  local src="$1" bld="$2"
  # The source package is SQLite's full tree; its one-file amalgamation is generated by host
  # tools (lemon, tclsh) and then compiled for the web like any C file.
  mkdir -p "$bld/host"
  (cd "$bld/host" && "$src/configure" --disable-tcl --disable-readline && make -j "$JOBS" sqlite3.c)
  # Single-threaded (no pthreads on the web) and no dlopen. WAL stays: on emscripten's MEMFS, and
  # so on IDBFS (MEMFS synced to IndexedDB), the -shm file maps like any file and WAL works, two
  # connections to one file included.
  emcc -O2 -c "$bld/host/sqlite3.c" -o "$bld/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION
  rm -f "$bld/libsqlite3.a"
  emar rcs "$bld/libsqlite3.a" "$bld/sqlite3.o"
  install -m 0644 "$bld/libsqlite3.a" "$PREFIX/lib/"
  install -m 0644 "$bld/host/sqlite3.h" "$src/src/sqlite3ext.h" "$PREFIX/include/"
}

# Header-only libraries: copied (not /usr/include wholesale, which would bring glibc's headers
# into emscripten's search path), with Debian's relocatable CMake configs beside them.
install_headers() {
  cp -a /usr/include/nlohmann /usr/include/CLI /usr/include/tweeny "$PREFIX/include/"
  mkdir -p "$PREFIX/share/cmake"
  cp -a /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$PREFIX/share/cmake/"
}

# Runs one step unless its stamp says it is done; its output goes to a log shown on failure.
step() {
  local name="$1" fn="$2" logf rc start
  shift 2
  [ -e "$PREFIX/.stamps/$name" ] && return 0
  logf="$CACHE/logs/$name.log"
  log "$name: building (log: $logf)"
  start=$SECONDS
  # `set -e` is void inside a command that `if` or `||` tests, so test the status afterwards.
  set +e
  (set -euxo pipefail; "$fn" "$@") >"$logf" 2>&1
  rc=$?
  set -e
  if [ "$rc" -ne 0 ]; then
    tail -n 40 "$logf" >&2
    die "$name failed (full log: $logf)"
  fi
  touch "$PREFIX/.stamps/$name"
  log "$name: done in $((SECONDS - start)) s"
}

build_source_package() {
  local pkg="$1" src bld
  src="$(fetch_source "$pkg" "${VERSION[$pkg]}")"
  bld="$BUILD_ROOT/$pkg"
  rm -rf "$bld"
  mkdir -p "$bld"
  "build_$pkg" "$src" "$bld"
  rm -rf "$bld"
}

log "building into $PREFIX with $JOBS jobs"
total_start=$SECONDS
# emscripten's libc, libc++ and friends, built into our EM_CACHE up front (once: they outlive
# prefixes) rather than one by one inside the first links that happen to need them.
# The plain libc++ names are the variants -fexceptions links, -noexcept the ones C links pull in,
# -debug the ones -O0 (assertions) needs, -webgl2 the GL that -sMAX_WEBGL_VERSION=2 links.
step "emscripten-system-libs" embuilder build libcompiler_rt libc libc-debug libc++abi libc++ \
  libal libdlmalloc libdlmalloc-debug libGL libGL-webgl2 libhtml5 libsockets libstubs \
  libstubs-debug struct_info crt1 libnoexit libc++-noexcept libc++abi-noexcept
for pkg in "${SOURCE_PACKAGES[@]}"; do
  step "$pkg-${VERSION[$pkg]}" build_source_package "$pkg"
done
step "headers" install_headers
rm -rf "$BUILD_ROOT"
touch "$PREFIX/.complete"
log "all built in $((SECONDS - total_start)) s; prefix size $(du -sh "$PREFIX" | cut -f1)"
finish
