# SPDX-License-Identifier: MIT
# Compresses INPUT into OUTPUT as Debian wants manual pages and changelogs:
# gzip -9n, without the file name and time stamp, so the same text always
# gives the same bytes.
#
#   cmake -DINPUT=file -DOUTPUT=file.gz -P packaging/gzip.cmake
execute_process(COMMAND gzip -9n -c "${INPUT}" OUTPUT_FILE "${OUTPUT}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "gzip -9n ${INPUT} failed: ${status}")
endif()
