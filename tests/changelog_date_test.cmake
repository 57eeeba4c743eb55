# The manual page's date made from changelog trailers, with one- and
# two-digit days, with and without a leading zero.
#
#   cmake -P tests/changelog_date_test.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/changelog_date.cmake")
set(cases
    " -- a <a@example.org>  Wed, 23 Dec 2026 12:00:00 +0000|2026-12-23"
    " -- a <a@example.org>  Thu, 03 Dec 2026 12:00:00 +0000|2026-12-03"
    " -- a <a@example.org>  Thu, 3 Dec 2026 12:00:00 +0000|2026-12-03"
    " -- a <a@example.org>  Fri, 10 Jan 2027 08:00:00 +0100|2027-01-10"
    " -- a <a@example.org>  Sun, 01 Oct 2028 23:59:59 -0700|2028-10-01")
set(failed FALSE)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 trailer)
  list(GET parts 1 expected)
  crpn_changelog_date("${trailer}" date)
  if(NOT date STREQUAL expected)
    message(SEND_ERROR "\"${trailer}\" gave ${date}, not ${expected}")
    set(failed TRUE)
  endif()
endforeach()
if(NOT failed)
  message(STATUS "all changelog dates as expected")
endif()
