# SPDX-License-Identifier: MIT
# The hardening a distribution builds with: the stack protector for
# functions with arrays or addresses of locals, glibc's checked variants of
# the string and memory functions (which need optimisation, so not in Debug
# builds), on x86 control-flow protection (an end-branch instruction at
# every target of an indirect jump or call, and the objects marked as fit
# for both that check and a shadow stack), and relocations made read-only
# after immediate binding at start.
# Off under the sanitizers and the fuzzers, whose own instrumentation is the
# check there. Each flag is used only where the compiler and linker take it.
# Included from the top-level CMakeLists.txt after the sanitizer options.

option(CRPN_HARDENING
       "Stack protector, _FORTIFY_SOURCE=2, -fcf-protection on x86 and -z relro -z now (not with CRPN_SANITIZE or CRPN_FUZZERS)"
       ON)
if(NOT CRPN_HARDENING OR CRPN_SANITIZE OR CRPN_FUZZERS)
  return()
endif()
# A distribution's flags win: with the build type None (as debhelper
# configures) the flags are all the distribution's, and a choice CXXFLAGS
# make already (a _FORTIFY_SOURCE level, a stack protector or none,
# control-flow protection or none) is not undone.
if(CMAKE_BUILD_TYPE STREQUAL "None")
  return()
endif()

include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
check_cxx_compiler_flag(-fstack-protector-strong CRPN_HAVE_STACK_PROTECTOR)
if(CRPN_HAVE_STACK_PROTECTOR AND NOT CMAKE_CXX_FLAGS MATCHES "-f(no-)?stack-protector")
  add_compile_options(-fstack-protector-strong)
endif()
# Some compilers define _FORTIFY_SOURCE themselves; undefining it first
# keeps a second definition from warning.
if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>"
                      "$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
endif()
# Other processors have no such protection, and their compilers reject the
# option. The linker marks the binary only when every object it links is
# marked, the C library's start files included: Debian 12's glibc is built
# without it, so there crpn's own code is compiled for the protection but
# the binary carries no mark, and nothing enforces it.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86|x86)$"
   AND NOT CMAKE_CXX_FLAGS MATCHES "-fcf-protection")
  check_cxx_compiler_flag(-fcf-protection CRPN_HAVE_CF_PROTECTION)
  if(CRPN_HAVE_CF_PROTECTION)
    add_compile_options(-fcf-protection)
  endif()
endif()
check_linker_flag(CXX "LINKER:-z,relro,-z,now" CRPN_HAVE_BIND_NOW)
if(CRPN_HAVE_BIND_NOW)
  add_link_options("LINKER:-z,relro,-z,now")
endif()
