# Read by cpack before it packs: sets SOURCE_DATE_EPOCH, when it is not set
# already, to the time of the changelog's newest entry, as Debian's own
# package builds do, so that the times in the package (archive headers,
# file times) are the same for every build of one source, from git or from
# a tarball, wherever and whenever it is built.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
# The newest entry's trailer comes first: " -- name <address>  date".
file(STRINGS "${CPACK_CRPN_SOURCE_DIR}/packaging/changelog" trailers
     REGEX "^ -- .*>  ")
list(GET trailers 0 trailer)
string(REGEX REPLACE "^ -- .*>  " "" entry_date "${trailer}")
execute_process(COMMAND date -u -d "${entry_date}" +%s
                OUTPUT_VARIABLE entry_time OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT entry_time MATCHES "^[0-9]+$")
  message(FATAL_ERROR "packaging/changelog: no date in \"${trailer}\"")
endif()
set(ENV{SOURCE_DATE_EPOCH} "${entry_time}")
