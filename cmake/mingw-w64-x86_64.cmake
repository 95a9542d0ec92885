# SPDX-License-Identifier: GPL-3.0-or-later
# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads variant, which
# std::thread and Qt need), against the Qt that scripts/build-qt-windows leaves in the cache.
#
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# ARKOPEL_QT_WINDOWS (cache or environment) names another Qt for Windows. Qt's code
# generators (moc, rcc, uic) are the host's own, of the same version.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ARKOPEL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ARKOPEL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ARKOPEL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ARKOPEL_MINGW_TRIPLE}-windres)

if(NOT DEFINED ARKOPEL_QT_WINDOWS)
  if(DEFINED ENV{ARKOPEL_QT_WINDOWS})
    set(ARKOPEL_QT_WINDOWS "$ENV{ARKOPEL_QT_WINDOWS}")
  else()
    set(ARKOPEL_QT_WINDOWS "$ENV{HOME}/.cache/arkopel/qt-windows")
  endif()
endif()
set(ARKOPEL_QT_WINDOWS "${ARKOPEL_QT_WINDOWS}" CACHE PATH "Qt built for Windows")
# GoogleTest built for Windows by the same script's neighbour, in the same cache.
set(ARKOPEL_GTEST_WINDOWS "${ARKOPEL_QT_WINDOWS}/../gtest-windows" CACHE PATH
  "GoogleTest built for Windows")
# qpdf, static, and the static libjpeg-turbo it links, from the same script.
set(ARKOPEL_QPDF_WINDOWS "${ARKOPEL_QT_WINDOWS}/../qpdf-windows" CACHE PATH
  "qpdf and libjpeg-turbo built for Windows")

# Libraries, headers and CMake packages come only from the MinGW sysroot and the Windows
# builds in the cache; programs (moc, windres) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${ARKOPEL_MINGW_TRIPLE} ${ARKOPEL_QT_WINDOWS}
  ${ARKOPEL_GTEST_WINDOWS} ${ARKOPEL_QPDF_WINDOWS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(QT_HOST_PATH /usr CACHE PATH "Host Qt")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Host Qt's CMake packages")

# Tests, and gtest_discover_tests, run the Windows programs under Wine where it is installed:
# quietly, in a Wine folder of the build's own (so that two builds tested at once never share
# one Wine, its windows and its focus) rather than the (test's) home folder, finding Qt's
# DLLs and the MinGW run-time beside them, and without Wine's offers to fetch .NET and a
# web engine, which nothing here uses.
find_program(ARKOPEL_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(ARKOPEL_WINE)
  set(ARKOPEL_WINEPREFIX "${CMAKE_BINARY_DIR}/wine")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env "WINEPREFIX=${ARKOPEL_WINEPREFIX}"
    WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=" "WINEPATH=Z:${ARKOPEL_QT_WINDOWS}/bin"
    ${ARKOPEL_WINE})
endif()
