# 64-bit ARM Linux with Debian's cross compilers (g++-aarch64-linux-gnu). The programs built run on an ARM
# machine, or here under qemu-user: qemu-aarch64 -L /usr/aarch64-linux-gnu PROGRAM.
#   cmake -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DGAME_CORE_ONLY=ON
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Libraries and headers come from the ARM sysroot only; programs (the build's own tools) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# try_run and CTest run ARM programs through the user-mode emulator when it is installed.
find_program(GAME_QEMU_AARCH64 qemu-aarch64)
if(GAME_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${GAME_QEMU_AARCH64} -L /usr/aarch64-linux-gnu)
endif()
