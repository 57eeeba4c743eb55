# SPDX-License-Identifier: MIT
# The version is written once, in project(crpn VERSION ...); this makes the
# rest from it: the header that gives the usage text its version, and the
# manual page, whose header line carries the version and the date of the
# changelog's newest entry. The configuration stops when that entry, or the
# newest section of NEWS.md (the changelog for users), is for another
# version, so that a new version cannot go out without both.
# Included from the top-level CMakeLists.txt after project().

# packaging/changelog is the Debian package's: its versions are the
# upstream version, a dash and the package's revision (1.0-1), which the
# package takes as CRPN_DEBIAN_REVISION.
set(changelog "${PROJECT_SOURCE_DIR}/packaging/changelog")
set(news "${PROJECT_SOURCE_DIR}/NEWS.md")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}"
                                                               "${news}")
file(STRINGS "${changelog}" changelog_heads REGEX "^crpn \\(")
list(GET changelog_heads 0 newest_head)
if(NOT newest_head MATCHES "^crpn \\(([^)-]+)-([^)-]+)\\)")
  message(FATAL_ERROR
    "packaging/changelog does not start with \"crpn (VERSION-REVISION)\"")
endif()
set(CRPN_DEBIAN_REVISION "${CMAKE_MATCH_2}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR
    "packaging/changelog's newest entry is for version ${CMAKE_MATCH_1}, but "
    "project() says ${PROJECT_VERSION}: add an entry for ${PROJECT_VERSION}-1 "
    "on top of the changelog.")
endif()
file(STRINGS "${news}" news_heads REGEX "^## ")
set(newest_news "")
if(news_heads)
  list(GET news_heads 0 newest_news)
endif()
if(NOT newest_news STREQUAL "## ${PROJECT_VERSION}")
  message(FATAL_ERROR
    "NEWS.md's newest section is \"${newest_news}\", but project() says "
    "${PROJECT_VERSION}: add a section \"## ${PROJECT_VERSION}\" on top of it.")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/changelog_date.cmake")
crpn_newest_changelog_trailer("${changelog}" newest_trailer)
crpn_changelog_date("${newest_trailer}" CRPN_MANUAL_DATE newest_epoch)

configure_file("${PROJECT_SOURCE_DIR}/base/version.h.in"
               "${PROJECT_BINARY_DIR}/generated/base/version.h" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/crpn.1.in" "${PROJECT_BINARY_DIR}/crpn.1" @ONLY)
