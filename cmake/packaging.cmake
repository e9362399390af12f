# Install layout and the Debian package.

# The manual with project()'s version on its title line, as --version and the package have it.
configure_file(man/zelta.1 ${PROJECT_BINARY_DIR}/man/zelta.1 @ONLY)

install(TARGETS zelta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/ZELTA.DAT DESTINATION ${CMAKE_INSTALL_DATADIR}/zelta)
install(DIRECTORY data/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zelta/examples
        FILES_MATCHING PATTERN "*.dat")
# The manual as it is for a plain install; the package has it compressed (below).
install(FILES ${PROJECT_BINARY_DIR}/man/zelta.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT manual)
# The README and the documents it links, side by side, its links rewritten to match;
# ACCURACY.md there is also where the installed ZELTA.DAT's header points.
set(ZELTA_INSTALLED_README ${PROJECT_BINARY_DIR}/doc/README.md)
add_custom_command(OUTPUT ${ZELTA_INSTALLED_README}
  COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/README.md -DOUT=${ZELTA_INSTALLED_README}
          -P ${PROJECT_SOURCE_DIR}/cmake/installed_readme.cmake
  DEPENDS README.md cmake/installed_readme.cmake
  COMMENT "The README as installed, its links beside it")
add_custom_target(installed_readme ALL DEPENDS ${ZELTA_INSTALLED_README})
install(FILES ${ZELTA_INSTALLED_README} LICENSE doc/ACCURACY.md doc/DEVELOPING.md doc/python.md
              doc/n-heptane_vp.svg
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The notebook gallery, with its outputs, as the README links it.
install(DIRECTORY doc/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
        FILES_MATCHING PATTERN "*.ipynb" PATTERN "README.md")
# The Python package where the interpreter it is built for reads packages under the
# install prefix. That interpreter is asked once, at configure time, which folder it
# reads under which prefix (on Debian lib/python3/dist-packages under /usr,
# lib/python3.X/dist-packages under /usr/local) and which its user scheme reads under any
# other (lib/python3.X/site-packages: ~/.local, a prefix named by PYTHONUSERBASE, a
# virtual environment). The prefix is known only when installing, so the folder is chosen
# then.
if(ZELTA_PYTHON)
  execute_process(COMMAND ${Python_EXECUTABLE} -E -s ${PROJECT_SOURCE_DIR}/cmake/python_site.py
                  OUTPUT_VARIABLE zelta_site_lines RESULT_VARIABLE zelta_site_status
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT zelta_site_status EQUAL 0)
    message(FATAL_ERROR "${Python_EXECUTABLE} cannot say where it reads packages "
                        "(cmake/python_site.py: ${zelta_site_status})")
  endif()
  set(ZELTA_PYTHON_SITES "")
  set(ZELTA_PYTHON_USER_SITE "")
  string(REPLACE "\n" ";" zelta_site_lines "${zelta_site_lines}")
  foreach(line IN LISTS zelta_site_lines)
    if(line MATCHES "^\\* (.+)$")
      set(ZELTA_PYTHON_USER_SITE "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^(/[^ ]*) (.+)$")
      list(APPEND ZELTA_PYTHON_SITES "${CMAKE_MATCH_1}=${CMAKE_MATCH_2}")
    endif()
  endforeach()
  if(ZELTA_PYTHON_USER_SITE STREQUAL "")
    set(ZELTA_PYTHON_USER_SITE
        lib/python${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}/site-packages)
  endif()
  # The package's pure-Python files, as the build lists them once (src/CMakeLists.txt).
  set(zelta_python_installed "")
  foreach(f IN LISTS ZELTA_PYTHON_FILES)
    string(APPEND zelta_python_installed " \"${ZELTA_PYTHON_PACKAGE_DIR}/${f}\"")
  endforeach()
  install(CODE "
    string(REGEX REPLACE \"(.)/+$\" \"\\\\1\" zelta_prefix \"\${CMAKE_INSTALL_PREFIX}\")
    set(zelta_site \"${ZELTA_PYTHON_USER_SITE}\")
    foreach(pair IN ITEMS ${ZELTA_PYTHON_SITES})
      string(REGEX MATCH \"^([^=]*)=(.*)$\" _ \"\${pair}\")
      if(CMAKE_MATCH_1 STREQUAL zelta_prefix)
        set(zelta_site \"\${CMAKE_MATCH_2}\")
        break()
      endif()
    endforeach()
    file(INSTALL DESTINATION \"\${zelta_prefix}/\${zelta_site}/zelta\" TYPE FILE FILES
         ${zelta_python_installed})
    file(INSTALL DESTINATION \"\${zelta_prefix}/\${zelta_site}/zelta\" TYPE SHARED_LIBRARY
         FILES \"$<TARGET_FILE:zelta_python>\")
    # cmake --install --strip, and CPack's CPACK_STRIP_FILES, as for the executable.
    if(CMAKE_INSTALL_DO_STRIP AND NOT \"${CMAKE_STRIP}\" STREQUAL \"\")
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
        \"\$ENV{DESTDIR}\${zelta_prefix}/\${zelta_site}/zelta/$<TARGET_FILE_NAME:zelta_python>\")
    endif()
  ")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The Debian revision of this packaging of the version (VERSION-REVISION), as in the
# changelog's last entry.
set(ZELTA_PACKAGE_REVISION 1 CACHE STRING "Debian revision of the package")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ZELTA_PACKAGE_REVISION})
# A reserved domain until the project has an address of its own; a distributor sets theirs.
set(ZELTA_PACKAGE_MAINTAINER "ZELTA developers <zelta-developers@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
if(ZELTA_PACKAGE_MAINTAINER STREQUAL "ZELTA developers <zelta@localhost>")
  # The former default, kept by build trees configured before.
  set(ZELTA_PACKAGE_MAINTAINER "ZELTA developers <zelta-developers@example.org>"
      CACHE STRING "Maintainer field of the Debian package" FORCE)
endif()
set(CPACK_PACKAGE_CONTACT "${ZELTA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "vapour pressures and heats of vaporisation of hydrocarbons")
set(CPACK_PACKAGE_DESCRIPTION
    "Interactive, menu-driven console program that predicts vapour pressures and\n"
    "heats of vaporisation of hydrocarbons and petroleum pseudo-components from a\n"
    "three-parameter corresponding-states correlation in Tc, Pc and the acentric\n"
    "factor, estimates missing parameters, writes table, deviation and statistics\n"
    "files, and fits Pc and om to measured vapour pressures.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# A Debian package lives under /usr, whatever prefix a plain install uses.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Runtime dependencies from the libraries the executable links (libc6, libcminpack1,
# and libstdc++6 and libgcc-s1 unless they are linked in); without dpkg-shlibdeps they
# are listed by hand. libedit2 is loaded at run time, at a terminal, so no tool sees it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libedit2")
# The Python module is built for one interpreter's ABI (_zelta.cpython-3XY-...so): the
# package depends on that Python, the bounds from the build's own interpreter, and on
# numpy, which the module imports (through pybind11, not numpy's C API, so no numpy ABI).
if(ZELTA_PYTHON)
  math(EXPR zelta_python_next "${Python_VERSION_MINOR} + 1")
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
         ", python3 (>= ${Python_VERSION_MAJOR}.${Python_VERSION_MINOR})"
         ", python3 (<< ${Python_VERSION_MAJOR}.${zelta_python_next})"
         ", python3-numpy")
endif()
# zelta plot draws through gnuplot; the interactive program does without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnuplot-nox")
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
elseif(ZELTA_STATIC_CXX_RUNTIME)
  string(PREPEND CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libcminpack1, ")
else()
  string(PREPEND CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libcminpack1, ")
endif()

# Debian's copyright file, in the machine-readable format, from LICENSE (its copyright
# line and its text), the changelog kept in packaging/ and the manual, compressed as
# Debian does (gzip -9n: no name or time in the header, so the same bytes every build).
# All in the package only: a plain install has LICENSE and the manual as it is.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE zelta_license_lines)
list(GET zelta_license_lines 0 zelta_license_title)
set(zelta_copyright "")
set(zelta_license_text "")
foreach(line IN LISTS zelta_license_lines)
  if(line MATCHES "^Copyright \\(c\\) (.+)$")
    set(zelta_copyright "${CMAKE_MATCH_1}")
  elseif(zelta_copyright AND line STREQUAL "")
    string(APPEND zelta_license_text " .\n")
  elseif(zelta_copyright)
    string(APPEND zelta_license_text " ${line}\n")
  endif()
endforeach()
if(NOT zelta_license_title STREQUAL "MIT License" OR zelta_copyright STREQUAL "")
  message(FATAL_ERROR "LICENSE: not the MIT License with a copyright line; "
                      "cmake/packaging.cmake writes Debian's copyright file from it")
endif()
string(REGEX REPLACE "^ \\.\n" "" zelta_license_text "${zelta_license_text}")
set(ZELTA_DEBIAN_DIR ${PROJECT_BINARY_DIR}/debian)
file(WRITE ${ZELTA_DEBIAN_DIR}/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: zelta\n"
  "Upstream-Contact: ${ZELTA_PACKAGE_MAINTAINER}\n"
  "\n"
  "Files: *\n"
  "Copyright: ${zelta_copyright}\n"
  "License: Expat\n"
  "\n"
  "License: Expat\n"
  "${zelta_license_text}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
find_program(ZELTA_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${ZELTA_DEBIAN_DIR}/changelog.Debian.gz
  COMMAND ${ZELTA_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog.Debian
          > ${ZELTA_DEBIAN_DIR}/changelog.Debian.gz
  DEPENDS packaging/changelog.Debian
  COMMENT "The Debian changelog, compressed")
add_custom_command(OUTPUT ${ZELTA_DEBIAN_DIR}/zelta.1.gz
  COMMAND ${ZELTA_GZIP} -9n -c ${PROJECT_BINARY_DIR}/man/zelta.1 > ${ZELTA_DEBIAN_DIR}/zelta.1.gz
  DEPENDS ${PROJECT_BINARY_DIR}/man/zelta.1
  COMMENT "The manual, compressed for the package")
add_custom_target(debian_files ALL
  DEPENDS ${ZELTA_DEBIAN_DIR}/changelog.Debian.gz ${ZELTA_DEBIAN_DIR}/zelta.1.gz)
install(FILES ${ZELTA_DEBIAN_DIR}/copyright ${ZELTA_DEBIAN_DIR}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${ZELTA_DEBIAN_DIR}/zelta.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT debian EXCLUDE_FROM_ALL)
# What a plain install has but the plain manual, and the files above.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};zelta;Unspecified;/" "${PROJECT_BINARY_DIR};zelta;debian;/")

include(CPack)
