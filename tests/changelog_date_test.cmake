# SPDX-License-Identifier: MIT
# The changelog's date as the manual page and the package's times take it,
# made from changelog trailers: one- and two-digit days, with and without a
# leading zero, zones on either side of UTC (where the day as written and
# the day in UTC differ), leap days and a century that has none. The
# seconds are those GNU date gives (date -u -d DATE +%s).
#
#   cmake -P tests/changelog_date_test.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/changelog_date.cmake")
set(cases
    " -- a <a@example.org>  Wed, 23 Dec 2026 12:00:00 +0000|2026-12-23|1798027200"
    " -- a <a@example.org>  Thu, 03 Dec 2026 12:00:00 +0000|2026-12-03|1796299200"
    " -- a <a@example.org>  Thu, 3 Dec 2026 12:00:00 +0000|2026-12-03|1796299200"
    " -- a <a@example.org>  Fri, 10 Jan 2027 08:00:00 +0100|2027-01-10|1799564400"
    " -- a <a@example.org>  Sun, 01 Oct 2028 23:59:59 -0700|2028-10-01|1854082799"
    " -- a <a@example.org>  Mon, 1 Jan 2001 00:30:00 +0130|2001-01-01|978303600"
    " -- a <a@example.org>  Tue, 29 Feb 2028 00:00:00 +0000|2028-02-29|1835395200"
    " -- a <a@example.org>  Sun, 28 Feb 2100 23:59:59 +0000|2100-02-28|4107542399"
    " -- a <a@example.org>  Mon, 01 Mar 2100 00:00:00 +0000|2100-03-01|4107542400")
set(failed FALSE)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 trailer)
  list(GET parts 1 expected_date)
  list(GET parts 2 expected_epoch)
  crpn_changelog_date("${trailer}" date epoch)
  if(NOT date STREQUAL expected_date OR NOT epoch STREQUAL expected_epoch)
    message(SEND_ERROR "\"${trailer}\" gave ${date} and ${epoch}, not "
                       "${expected_date} and ${expected_epoch}")
    set(failed TRUE)
  endif()
endforeach()
if(NOT failed)
  message(STATUS "all changelog dates as expected")
endif()
