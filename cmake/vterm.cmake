# SPDX-License-Identifier: MIT
# libvterm, the terminal emulator that the line editor's screen-model tests
# feed the editor's output to. Optional: without it, or when cross-compiling
# (the target's library is rarely at hand), those tests are left out.
# Included from the top-level CMakeLists.txt, which then calls
# crpn_add_screen_model(<test executable>).

find_path(CRPN_VTERM_INCLUDE_DIR vterm.h)
find_library(CRPN_VTERM_LIBRARY vterm)
mark_as_advanced(CRPN_VTERM_INCLUDE_DIR CRPN_VTERM_LIBRARY)

if(CRPN_VTERM_INCLUDE_DIR AND CRPN_VTERM_LIBRARY AND NOT CMAKE_CROSSCOMPILING)
  if(NOT TARGET crpn_vterm)
    add_library(crpn_vterm UNKNOWN IMPORTED)
    set_target_properties(crpn_vterm PROPERTIES
      IMPORTED_LOCATION "${CRPN_VTERM_LIBRARY}"
      INTERFACE_INCLUDE_DIRECTORIES "${CRPN_VTERM_INCLUDE_DIR}")
  endif()
  set(CRPN_HAVE_VTERM TRUE)
else()
  set(CRPN_HAVE_VTERM FALSE)
  if(CMAKE_CROSSCOMPILING)
    message(STATUS "Screen-model tests off: cross-compiling")
  else()
    message(STATUS "Screen-model tests off: libvterm not found "
                   "(package libvterm-dev)")
  endif()
endif()

# The directory of this file's project, for the sources below however the
# including project lays itself out.
get_filename_component(CRPN_VTERM_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.."
                       ABSOLUTE)

# Adds the screen model, its tests and the drawing's tests to `target`, a
# GoogleTest executable; does nothing without libvterm.
function(crpn_add_screen_model target)
  if(NOT CRPN_HAVE_VTERM)
    return()
  endif()
  target_sources(${target} PRIVATE
    "${CRPN_VTERM_SOURCE_DIR}/terminal/screen_model.cpp"
    "${CRPN_VTERM_SOURCE_DIR}/terminal/screen_model_test.cpp"
    "${CRPN_VTERM_SOURCE_DIR}/terminal/line_renderer_test.cpp")
  target_link_libraries(${target} PRIVATE crpn_vterm)
endfunction()
