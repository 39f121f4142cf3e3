# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (POSIX threads);
# tests run under Debian's wine64. Used by scripts/test-windows. Programs
# without Qt are linked statically (cmake/windows.cmake), so that each
# needs only the system's DLLs; the Qt program uses the Qt DLLs built by
# scripts/build-windows-qt (LEDBUCK_WINDOWS_QT) and the MinGW runtime DLLs
# they need, deployed beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)

# Libraries and packages for the target only: MinGW's own, a staging
# folder (LEDBUCK_WINDOWS_STAGE) holding the header-only ones the build
# needs, copied there by scripts/test-windows, and the Windows Qt. Never
# the build machine's /usr/include, whose C headers are glibc's.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${LEDBUCK_WINDOWS_STAGE} ${LEDBUCK_WINDOWS_QT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
