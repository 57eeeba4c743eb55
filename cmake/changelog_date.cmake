# SPDX-License-Identifier: MIT
# The date of packaging/changelog's newest entry, read here alone: at
# configure time for the manual page (cmake/version.cmake) and by cpack for
# the package's times (packaging/source-date.cmake).

# The newest entry's trailer, " -- name <address>  date": the first in the
# file.
function(crpn_newest_changelog_trailer changelog result)
  file(STRINGS "${changelog}" trailers REGEX "^ -- ")
  if(NOT trailers)
    message(FATAL_ERROR "${changelog}: no entry has a trailer")
  endif()
  list(GET trailers 0 trailer)
  set(${result} "${trailer}" PARENT_SCOPE)
endfunction()

# A trailer's date, which is in RFC 5322 form ("Wed, 23 Dec 2026 12:00:00
# +0000", the day with or without a leading zero), in two forms: `date` the
# day as written, 2026-12-23, a form every man reader parses; `epoch` the
# moment in seconds since 1970-01-01 00:00 UTC, as SOURCE_DATE_EPOCH takes
# it.
function(crpn_changelog_date trailer date epoch)
  if(NOT trailer MATCHES
     ", 0?([1-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([+-])([0-9][0-9])([0-9][0-9])$")
    message(FATAL_ERROR "packaging/changelog: no date in \"${trailer}\"")
  endif()
  set(day "${CMAKE_MATCH_1}")
  set(year "${CMAKE_MATCH_3}")
  # math() reads numbers with a leading zero as decimals.
  math(EXPR seconds
       "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
  math(EXPR offset "${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60")
  if(CMAKE_MATCH_7 STREQUAL "-")
    math(EXPR offset "-${offset}")
  endif()
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months "${CMAKE_MATCH_2}" month)
  if(month LESS 0)
    message(FATAL_ERROR "packaging/changelog: no month in \"${trailer}\"")
  endif()
  math(EXPR month "${month} + 1")

  # The days since 1970-01-01 in the Gregorian calendar, counted in years
  # that begin in March, so that a leap day is the last day of its year and
  # the month lengths before it follow one formula (153 days in every five
  # months from March).
  if(month LESS_EQUAL 2)
    math(EXPR march_year "${year} - 1")
    math(EXPR march_month "${month} + 9")
  else()
    set(march_year "${year}")
    math(EXPR march_month "${month} - 3")
  endif()
  math(EXPR era "${march_year} / 400")
  math(EXPR year_of_era "${march_year} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${march_month} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era
       "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  # 719468 days from 0000-03-01 to 1970-01-01.
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  math(EXPR moment "${days} * 86400 + ${seconds} - ${offset}")

  if(month LESS 10)
    set(month "0${month}")
  endif()
  if(day LESS 10)
    set(day "0${day}")
  endif()
  set(${date} "${year}-${month}-${day}" PARENT_SCOPE)
  set(${epoch} "${moment}" PARENT_SCOPE)
endfunction()
