# SPDX-License-Identifier: MIT
# Makes the release tarball, crpn-VERSION.tar.xz in OUTPUT_DIR, from the
# files git tracks in HEAD: one folder crpn-VERSION that holds them. Its
# form is fixed, so that one commit gives the same bytes from any clone, in
# any folder, under any umask: the entries sorted by name, owner and group
# root, the modes 644 and 755 (folders and the files git keeps executable),
# every time that of the newest entry of HEAD's packaging/changelog, and xz
# compressing in one thread (with more, the blocks depend on the machine).
# The dist target runs it with the version of project():
#
#   cmake --build build --target dist
#   cmake -DSOURCE_DIR=. -DVERSION=1.0 -DOUTPUT_DIR=build -P packaging/dist.cmake

foreach(variable SOURCE_DIR VERSION OUTPUT_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<source folder> "
      "-DVERSION=<version> -DOUTPUT_DIR=<folder> -P ${CMAKE_CURRENT_LIST_FILE}")
  endif()
endforeach()

# Runs a command in `folder`, stopping on a failure.
function(run folder)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${folder}"
                  RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN}: ${status} ${error}")
  endif()
endfunction()

execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --verify --quiet HEAD
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The release tarball is made from git's HEAD, and "
    "${SOURCE_DIR} is no git checkout with a commit (or git is missing).")
endif()

set(name "crpn-${VERSION}")
set(work "${OUTPUT_DIR}/dist-work")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
run("${work}" git -C "${SOURCE_DIR}" archive --format=tar "--prefix=${name}/"
    -o "${work}/head.tar" HEAD)
run("${work}" tar -xf head.tar)
file(REMOVE "${work}/head.tar")

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/changelog_date.cmake")
crpn_newest_changelog_trailer("${work}/${name}/packaging/changelog" trailer)
crpn_changelog_date("${trailer}" date epoch)

# Unpacking kept the executable bits, whatever else the umask took away.
run("${work}" tar --format=gnu --sort=name --owner=root:0 --group=root:0
    --numeric-owner "--mtime=@${epoch}" --mode=u=rwX,go=rX
    -cf "${name}.tar" "${name}")
run("${work}" xz --threads=1 --force "${name}.tar")
file(RENAME "${work}/${name}.tar.xz" "${OUTPUT_DIR}/${name}.tar.xz")
file(REMOVE_RECURSE "${work}")
message(STATUS "${OUTPUT_DIR}/${name}.tar.xz: HEAD's files, dated ${date}")
