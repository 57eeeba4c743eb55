# SPDX-License-Identifier: MIT
# Read by cpack before it packs: sets SOURCE_DATE_EPOCH, when it is not set
# already, to the time of the changelog's newest entry, as Debian's own
# package builds do, so that the times in the package (archive headers,
# file times) are the same for every build of one source, from git or from
# a tarball, wherever and whenever it is built.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
include("${CPACK_CRPN_SOURCE_DIR}/cmake/changelog_date.cmake")
crpn_newest_changelog_trailer("${CPACK_CRPN_SOURCE_DIR}/packaging/changelog"
                              trailer)
crpn_changelog_date("${trailer}" entry_date entry_time)
set(ENV{SOURCE_DATE_EPOCH} "${entry_time}")
