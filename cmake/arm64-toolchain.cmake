# aarch64 (the phone's CPU) with Debian's cross compiler and the arm64 multiarch
# development packages (scripts/install-deps --arm64). The programs run under
# qemu-aarch64, which finds the arm64 loader and libraries below CRUMBELLE_ARM64_ROOT
# (the multiarch root, /, unless the libraries were unpacked elsewhere).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CRUMBELLE_ARM64_ROOT "/" CACHE PATH "Where qemu-aarch64 finds the arm64 loader and libraries")
find_program(CRUMBELLE_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CRUMBELLE_QEMU_AARCH64} -L ${CRUMBELLE_ARM64_ROOT})

# The arm64 .pc files only: the host's would hand the linker x86-64 libraries.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Libraries and headers from the arm64 side; programs (python3, the tools) from the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
