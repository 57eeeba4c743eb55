# SPDX-License-Identifier: MIT
# Run by cpack after it has packed (CPACK_POST_BUILD_SCRIPTS), so that the
# package's bytes depend on the files alone: it gets the Installed-Size
# that dpkg-gencontrol computes, from the files' sizes (each in KiB, rounded
# up, and one KiB for each directory or link), where cpack adds what the
# packing folder's filesystem says its directories take (4 KiB each on
# ext4, less on a tmpfs); its folders get the modes 755 whatever the umask
# made of them. The archives are packed again in a fixed form (owner root,
# times SOURCE_DATE_EPOCH, gzip without a name or time, ar headers fixed).

# Runs a command in `folder`, stopping on a failure; its output in `out`.
function(run folder)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${folder}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output
                  ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN}: ${error}")
  endif()
  set(out "${output}" PARENT_SCOPE)
endfunction()

# Unpacks `archive`.tar.gz of the working folder into a folder of its name.
function(unpack archive)
  file(MAKE_DIRECTORY "${work}/${archive}")
  run("${work}/${archive}" tar -xzf "../${archive}.tar.gz")
endfunction()

# Packs that folder again into `archive`.tar.gz in the fixed form; the
# other arguments are tar's further options and the names to pack.
function(pack_again archive)
  run("${work}/${archive}" tar --owner=root:0 --group=root:0 --numeric-owner
      "--mtime=@$ENV{SOURCE_DATE_EPOCH}" -cf "../${archive}.tar" ${ARGN})
  file(REMOVE "${work}/${archive}.tar.gz")
  run("${work}" gzip -9n "${archive}.tar")
endfunction()

set(members "debian-binary;control.tar.gz;data.tar.gz")
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(work "${CPACK_TOPLEVEL_DIRECTORY}/installed-size")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}")
  run("${work}" ar t "${deb}")
  string(STRIP "${out}" found)
  string(REPLACE "\n" ";" found "${found}")
  if(NOT found STREQUAL members)
    message(FATAL_ERROR "${deb}: members ${found}, not ${members}")
  endif()
  run("${work}" ar x "${deb}")

  run("${work}" tar -tvf data.tar.gz)
  string(REPLACE "\n" ";" entries "${out}")
  set(kib 1)  # the package's top folder
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^-[^ ]* +[^ ]+ +([0-9]+) ")
      math(EXPR kib "${kib} + (${CMAKE_MATCH_1} + 1023) / 1024")
    elseif(entry MATCHES "^[dlhcbp]")
      math(EXPR kib "${kib} + 1")
    endif()
  endforeach()

  # The control files in the order they came, the size put in.
  run("${work}" tar -tf control.tar.gz)
  string(STRIP "${out}" names)
  string(REPLACE "\n" ";" names "${names}")
  unpack(control)
  file(READ "${work}/control/control" control)
  string(REGEX REPLACE "Installed-Size: [0-9]+" "Installed-Size: ${kib}"
         control "${control}")
  file(WRITE "${work}/control/control" "${control}")
  pack_again(control --mode=u=rw,go=r --no-recursion ${names})

  # The files with the modes that installing gives them under umask 022
  # (cpack's own folders follow the umask).
  unpack(data)
  file(GLOB top RELATIVE "${work}/data" "${work}/data/*")
  list(TRANSFORM top PREPEND "./")
  pack_again(data --sort=name --mode=go-w,a+rX ${top})

  file(REMOVE "${deb}")
  run("${work}" ar rcD "${deb}" ${members})
  file(REMOVE_RECURSE "${work}")
  message(STATUS "${deb}: Installed-Size ${kib}")
endforeach()
