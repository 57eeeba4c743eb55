# SPDX-License-Identifier: MIT
# What `cmake --install` installs and what `cpack -G DEB` packs: the
# binary, the manual page, the licence and the changelog. `cmake --install`
# installs the changelog for users, NEWS.md, as it is. The package has the
# forms Debian's lintian accepts: a machine-readable copyright file made
# from LICENSE, the manual page and both changelogs compressed with gzip -9n,
# NEWS.md as changelog.gz and the package's own (packaging/changelog) as
# changelog.Debian.gz.
# Installing leaves the binary unstripped, as a distribution wants it (it
# strips the binary itself and keeps the symbols apart); the package's copy
# is stripped. Included from the top-level CMakeLists.txt after the crpn
# target.

include(GNUInstallDirs)
# The same modes under any umask: directories 755, whatever the umask makes
# of the ones installing creates (files get theirs from install()).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

# The copyright file is LICENSE in Debian's machine-readable format: the
# holder from its copyright line, the licence text (Expat is Debian's name
# for the MIT licence) indented by one space, blank lines written as " .".
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" licence)
if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.*)$")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) ...\" before its text")
endif()
set(CRPN_COPYRIGHT "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" licence_text)
string(REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REPLACE "\n" "\n " CRPN_LICENSE_TEXT " ${licence_text}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/copyright.in" copyright @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${PROJECT_SOURCE_DIR}/LICENSE")

# Each compressed file, from what it is made of.
set(compressed_docs)
foreach(doc "crpn.1.gz|${PROJECT_BINARY_DIR}/crpn.1"
            "changelog.gz|${PROJECT_SOURCE_DIR}/NEWS.md"
            "changelog.Debian.gz|${CMAKE_CURRENT_LIST_DIR}/changelog")
  string(REPLACE "|" ";" doc "${doc}")
  list(GET doc 0 name)
  list(GET doc 1 input)
  add_custom_command(
    OUTPUT "${name}"
    COMMAND "${CMAKE_COMMAND}" "-DINPUT=${input}"
            "-DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/${name}"
            -P "${CMAKE_CURRENT_LIST_DIR}/gzip.cmake"
    DEPENDS "${input}" "${CMAKE_CURRENT_LIST_DIR}/gzip.cmake"
    COMMENT "Compressing ${name}")
  list(APPEND compressed_docs "${CMAKE_CURRENT_BINARY_DIR}/${name}")
endforeach()
add_custom_target(crpn_docs DEPENDS ${compressed_docs})
# Built with crpn, so that the README's run command, which builds only the
# crpn target, leaves everything that is installed ready.
add_dependencies(crpn crpn_docs)

# In both: the binary, the manual page, the copyright file.
install(TARGETS crpn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/crpn.1.gz"
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/copyright"
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# `cmake --install` alone: the changelog as it is, in a component that the
# package leaves out.
install(FILES "${PROJECT_SOURCE_DIR}/NEWS.md"
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT news)
# The package alone: both changelogs in Debian's form and lintian's
# overrides, in a component that a plain `cmake --install` leaves out and
# cpack installs beside the rest.
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz"
              "${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz"
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/lintian-overrides"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME crpn
        COMPONENT deb EXCLUDE_FROM_ALL)

# Installing does not first build all targets, the tests among them; cpack
# builds only what the package holds, with the command below, before it
# installs into its staging folder.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
set(CPACK_INSTALL_COMMANDS
    "\"${CMAKE_COMMAND}\" --build \"${CMAKE_BINARY_DIR}\" --target crpn")
# Written to CPackConfig.cmake as they are, the quotes above included.
set(CPACK_VERBATIM_VARIABLES TRUE)

# `cpack -G DEB` in the build folder: crpn_<version>-<revision>_<arch>.deb,
# the revision from packaging/changelog's newest entry (cmake/version.cmake);
# dpkg-shlibdeps derives the dependencies from the binary.
set(CPACK_PACKAGE_NAME crpn)
set(CPACK_DEBIAN_PACKAGE_RELEASE "${CRPN_DEBIAN_REVISION}")
set(CPACK_PACKAGE_VENDOR "crpn developers")
set(CPACK_PACKAGE_CONTACT "crpn developers <crpn@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "console calculator for complex numbers in reverse Polish notation")
# Lines of at most 79 characters, as lintian wants; CPack does not wrap.
set(CPACK_PACKAGE_DESCRIPTION_FILE "${CMAKE_CURRENT_LIST_DIR}/description")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};crpn;Unspecified;/;${CMAKE_BINARY_DIR};crpn;deb;/")
# The same source gives the same package: cpack takes every time in the
# archives from SOURCE_DATE_EPOCH, which is set, when the caller has not
# set it, to the time of the changelog's newest entry (source-date.cmake,
# read by cpack).
set(CPACK_CRPN_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/source-date.cmake")
# An Installed-Size from the files alone.
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/installed-size.cmake")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
include(CPack)

# `cmake --build build --target dist`: the release tarball,
# crpn-<version>.tar.xz in the build folder, from git's HEAD.
add_custom_target(dist
  COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
          "-DVERSION=${PROJECT_VERSION}" "-DOUTPUT_DIR=${PROJECT_BINARY_DIR}"
          -P "${CMAKE_CURRENT_LIST_DIR}/dist.cmake"
  COMMENT "Making crpn-${PROJECT_VERSION}.tar.xz from git's HEAD"
  VERBATIM)
# CPack's source package would pack whatever the source folder holds, the
# build folders too. The release tarball is the dist target's
# (packaging/dist.cmake); without the source package's configuration there
# is no package_source target.
file(REMOVE "${CMAKE_BINARY_DIR}/CPackSourceConfig.cmake")
