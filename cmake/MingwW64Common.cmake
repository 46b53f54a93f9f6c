# What the two Windows toolchain files share: the mingw-w64 compilers named
# by KALVOSH_MINGW (posix thread model), the Windows sysroot, static linking,
# and Wine, run from the build folder's own prefix, as the tests' emulator.
# The toolchain file sets KALVOSH_MINGW, CMAKE_SYSTEM_PROCESSOR,
# KALVOSH_WINE_NAMES and KALVOSH_WINE_ARCH before including this file.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${KALVOSH_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KALVOSH_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KALVOSH_MINGW}-windres)

# Headers and libraries come from the Windows sysroot only, never from Linux;
# programs run while building (none so far) come from Linux.
set(CMAKE_FIND_ROOT_PATH /usr/${KALVOSH_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -static takes the static winpthreads as well as libstdc++ and libgcc.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Debian's Wine puts its loaders here, outside PATH. Wine keeps its Windows
# (the prefix) in the build folder, so that a build never touches the user's
# own, and its debugging messages are off.
find_program(KALVOSH_WINE NAMES ${KALVOSH_WINE_NAMES} PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KALVOSH_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEARCH=${KALVOSH_WINE_ARCH} WINEDEBUG=-all
                                    ${KALVOSH_WINE})
endif()
