# Run by cpack after it has packed (CPACK_POST_BUILD_SCRIPTS), so that the
# package's bytes depend on the files alone: it gets the Installed-Size
# that dpkg-gencontrol computes, from the files' sizes (each in KiB, rounded
# up, and one KiB for each directory or link), where cpack adds what the
# packing folder's filesystem says its directories take (4 KiB each on
# ext4, less on a tmpfs); its folders get the modes 755 whatever the umask
# made of them. The archives are packed again in a fixed form (owner root,
# times SOURCE_DATE_EPOCH, gzip without a name or time, ar headers fixed).
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(work "${CPACK_TOPLEVEL_DIRECTORY}/installed-size")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}/control")
  function(run)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${work}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${ARGN}: ${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
  endfunction()
  run(ar t "${deb}")
  string(REPLACE "\n" ";" members "${out}")
  list(FILTER members EXCLUDE REGEX "^$")
  list(FILTER members INCLUDE REGEX "^(debian-binary|control\\.tar\\.gz|data\\.tar\\..*)$")
  run(ar x "${deb}")
  list(FILTER members INCLUDE REGEX "^data\\.tar")
  list(GET members 0 data)
  run(tar -tvf "${data}")
  string(REPLACE "\n" ";" entries "${out}")
  set(kib 1)  # the package's top folder
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^-[^ ]* +[^ ]+ +([0-9]+) ")
      math(EXPR kib "${kib} + (${CMAKE_MATCH_1} + 1023) / 1024")
    elseif(entry MATCHES "^[dlhcbp]")
      math(EXPR kib "${kib} + 1")
    endif()
  endforeach()
  run(tar -tf control.tar.gz)
  string(REPLACE "\n" ";" names "${out}")
  list(FILTER names EXCLUDE REGEX "^$")
  execute_process(COMMAND tar -xzf ../control.tar.gz
                  WORKING_DIRECTORY "${work}/control")
  file(READ "${work}/control/control" control)
  string(REGEX REPLACE "Installed-Size: [0-9]+" "Installed-Size: ${kib}"
         control "${control}")
  file(WRITE "${work}/control/control" "${control}")
  execute_process(
    COMMAND tar --no-recursion --owner=root:0 --group=root:0 --numeric-owner
            --mode=u=rw,go=r --mtime=@$ENV{SOURCE_DATE_EPOCH} -cf ../control.tar
            ${names}
    WORKING_DIRECTORY "${work}/control" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "packing the control archive again failed")
  endif()
  file(REMOVE "${work}/control.tar.gz")
  run(gzip -9n control.tar)
  # The files' archive again with the modes that installing gives them
  # under umask 022 (cpack's own folders follow the umask), in the same
  # fixed form.
  if(NOT data STREQUAL "data.tar.gz")
    message(FATAL_ERROR "${deb}: ${data}, not data.tar.gz")
  endif()
  file(MAKE_DIRECTORY "${work}/data")
  execute_process(COMMAND tar -xzf ../data.tar.gz
                  WORKING_DIRECTORY "${work}/data")
  file(GLOB top RELATIVE "${work}/data" "${work}/data/*")
  list(TRANSFORM top PREPEND "./")
  execute_process(
    COMMAND tar --sort=name --owner=root:0 --group=root:0 --numeric-owner
            --mode=go-w,a+rX --mtime=@$ENV{SOURCE_DATE_EPOCH} -cf ../data.tar
            ${top}
    WORKING_DIRECTORY "${work}/data" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "packing the files' archive again failed")
  endif()
  file(REMOVE "${work}/data.tar.gz")
  run(gzip -9n data.tar)
  file(REMOVE "${deb}")
  run(ar rcD "${deb}" debian-binary control.tar.gz "${data}")
  file(REMOVE_RECURSE "${work}")
  message(STATUS "${deb}: Installed-Size ${kib}")
endforeach()
