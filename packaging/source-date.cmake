# Read by cpack before it packs: sets SOURCE_DATE_EPOCH, when it is not set
# already, to the commit time of the source's last commit, so that the
# times in the package (archive headers, file times) are the same for every
# build of one commit, wherever and whenever it is built. Outside a git
# checkout it stays unset and the package carries the time of packing.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
execute_process(
  COMMAND git -C "${CPACK_CRPN_SOURCE_DIR}" log -1 --format=%ct
  OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE status ERROR_QUIET)
if(status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
  set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
else()
  message(STATUS "not a git checkout: the package carries the time of packing")
endif()
