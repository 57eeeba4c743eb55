# SPDX-License-Identifier: MIT
# The layout's arrows, the one place they are written: each library folder
# (a CMake library crpn_<folder>) and the folders it may use. CMakeLists.txt
# links the libraries by it, and scripts/check-includes holds every
# #include to it (it reads the quoted lines below).
set(CRPN_LAYOUT
    "base:"
    "complex:base"
    "stack:complex base"
    "io:base"
    "terminal:io base"
    "console:terminal stack complex io base")
# The folders outside the libraries: the tests, benchmarks and fuzzers,
# which may include any library's headers.
set(CRPN_LAYOUT_OUTSIDE "tests bench fuzz")
