# CMake toolchain for Fizzle's browser build: Debian's emscripten toolchain, with the dependency
# prefix that tools/web/deps.sh builds made visible to find_package / find_library.
#
#   . tools/web/env.sh
#   cmake -S . -B build/web -G Ninja -DCMAKE_TOOLCHAIN_FILE="$FIZZLE_WEB_TOOLCHAIN"
#
# The prefix comes from -DFIZZLE_WEB_PREFIX=..., else the FIZZLE_WEB_PREFIX environment variable
# (tools/web/env.sh sets it from the cache's current-prefix file).

if(NOT DEFINED ENV{EM_CACHE})
  # Without it emscripten would use Debian's frozen cache at configure time, and the compilers
  # CMake later runs might see another one.
  message(FATAL_ERROR "source tools/web/env.sh before configuring the web build")
endif()

if(NOT FIZZLE_WEB_PREFIX AND DEFINED ENV{FIZZLE_WEB_PREFIX})
  set(FIZZLE_WEB_PREFIX "$ENV{FIZZLE_WEB_PREFIX}")
endif()
# try_compile projects re-read this file without our cache entries: hand on what it decided
# (the emulator too, so its probe below runs once per configure, not once per check).
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES FIZZLE_WEB_PREFIX CMAKE_CROSSCOMPILING_EMULATOR)

# emscripten 3.1.6's output prefers fetch() whenever it exists, and Node 18+ has one that can't
# read local files: programs run under node (try_run, tests) need it switched off.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(FIZZLE_NODE NAMES node nodejs)
  if(FIZZLE_NODE)
    execute_process(COMMAND "${FIZZLE_NODE}" --no-experimental-fetch -e ""
                    RESULT_VARIABLE _fizzle_node_rc OUTPUT_QUIET ERROR_QUIET)
    if(_fizzle_node_rc EQUAL 0)
      set(CMAKE_CROSSCOMPILING_EMULATOR "${FIZZLE_NODE};--no-experimental-fetch" CACHE STRING
          "Runs the programs this build makes")
    endif()
    unset(_fizzle_node_rc)
  endif()
endif()

if(DEFINED ENV{EMSCRIPTEN_ROOT})
  set(_fizzle_em_root "$ENV{EMSCRIPTEN_ROOT}")
else()
  set(_fizzle_em_root "/usr/share/emscripten")
endif()
include("${_fizzle_em_root}/cmake/Modules/Platform/Emscripten.cmake")
unset(_fizzle_em_root)

if(FIZZLE_WEB_PREFIX)
  # Emscripten's toolchain searches only inside its sysroot (find root path mode ONLY), so an
  # outside prefix has to be a find root of its own; CMAKE_PREFIX_PATH alone would be rerooted.
  list(PREPEND CMAKE_FIND_ROOT_PATH "${FIZZLE_WEB_PREFIX}")
  list(PREPEND CMAKE_PREFIX_PATH "${FIZZLE_WEB_PREFIX}")
endif()

# USE_SDL=0: our SDL2 is built from source, so none of emscripten's own SDL 1 (its headers are on
# the default include path, its JS library is linked by default). The game throws and catches
# C++ exceptions, which emscripten turns off unless asked at compile and link time alike.
# MINIFY_HTML=0: Debian's 3.1.6 calls its HTML minifier with a malformed command line, so any
# optimised .html link fails with "expected str, bytes or os.PathLike object, not list".
set(CMAKE_C_FLAGS_INIT "-sUSE_SDL=0")
set(CMAKE_CXX_FLAGS_INIT "-sUSE_SDL=0 -fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-sUSE_SDL=0 -fexceptions -sMINIFY_HTML=0")
