# The version is written once, in project(crpn VERSION ...); this makes the
# rest from it: the header that gives the usage text its version, and the
# manual page, whose header line carries the version and the date of the
# changelog's newest entry. The configuration stops when that entry is for
# another version, so that a new version cannot go out without one.
# Included from the top-level CMakeLists.txt after project().

set(changelog "${PROJECT_SOURCE_DIR}/packaging/changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
file(STRINGS "${changelog}" changelog_heads REGEX "^crpn \\(")
list(GET changelog_heads 0 newest_head)
if(NOT newest_head MATCHES "^crpn \\(([^)]+)\\)")
  message(FATAL_ERROR "packaging/changelog does not start with \"crpn (VERSION)\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR
    "packaging/changelog's newest entry is for version ${CMAKE_MATCH_1}, but "
    "project() says ${PROJECT_VERSION}: add an entry for ${PROJECT_VERSION} "
    "on top of the changelog.")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/changelog_date.cmake")
crpn_newest_changelog_trailer("${changelog}" newest_trailer)
crpn_changelog_date("${newest_trailer}" CRPN_MANUAL_DATE newest_epoch)

configure_file("${PROJECT_SOURCE_DIR}/base/version.h.in"
               "${PROJECT_BINARY_DIR}/generated/base/version.h" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/crpn.1.in" "${PROJECT_BINARY_DIR}/crpn.1" @ONLY)
