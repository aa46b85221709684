# Cross-building for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads variant, whose
# libstdc++ has std::thread and std::mutex). Programs link the GCC runtime statically, so that
# they run under Wine, or on Windows, without DLLs beside them; with ZRK_WINDOWS_SHARED_RUNTIME
# set in the environment (Qt's libraries and the window, which share one runtime) they use its
# DLLs. The environment reaches CMake's test builds too, which a cache variable would not.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# tools/windows-check builds the libraries Debian has for Linux only into $ZRK_WINDOWS_DEPS, and
# tools/windows-qt Qt Base into $ZRK_WINDOWS_QT.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 $ENV{ZRK_WINDOWS_DEPS} $ENV{ZRK_WINDOWS_QT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(NOT DEFINED ENV{ZRK_WINDOWS_SHARED_RUNTIME})
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
