# Installing the terminal edition: the game in the games folder, the manual
# page and the changelog compressed as Debian wants them, and the copyright
# file in the machine-readable format, its licence text taken from LICENSE.
#
#   cmake --install build --prefix PREFIX      (with DESTDIR=ROOT to stage)

include(GNUInstallDirs)

# gzip -9n: the best compression, and no name or time stamp inside, so the
# same sources always make the same bytes.
function(add_gzipped_file target source output)
  add_custom_command(OUTPUT ${output}
    COMMAND gzip -9nc ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${source}")
  add_custom_target(${target} ALL DEPENDS ${output})
  # Built with the game, so that installing after building the game alone
  # finds everything it installs.
  add_dependencies(kings-dungeon ${target})
endfunction()

set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_gzipped_file(changelog ${PROJECT_SOURCE_DIR}/packaging/changelog ${changelog})

# A licence in a copyright file is indented by one space, with "." for an
# empty line.
# The licence's own text starts after its title and copyright line.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(FIND "${license}" "Permission is hereby granted" start)
string(SUBSTRING "${license}" ${start} -1 license)
string(STRIP "${license}" license)
string(REGEX REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " LICENSE_TEXT " ${license}")
set(copyright ${CMAKE_CURRENT_BINARY_DIR}/copyright)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${copyright} @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/LICENSE)

# Games in games/ (INSTALL_GAMESDIR) and their manual pages in section 6.
install(TARGETS kings-dungeon RUNTIME DESTINATION ${INSTALL_GAMESDIR})
install(FILES ${copyright} ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The manual page is written when it is installed, since it names the
# copyright file where this installation puts it, whatever the prefix.
install(CODE "
  set(page_source [[${PROJECT_SOURCE_DIR}/doc/kings-dungeon.6]])
  set(page_work [[${CMAKE_CURRENT_BINARY_DIR}]])
  set(PROJECT_VERSION [[${PROJECT_VERSION}]])
  set(docdir [[${CMAKE_INSTALL_DOCDIR}]])
  set(mandir [[${CMAKE_INSTALL_MANDIR}]])
  include([[${CMAKE_CURRENT_LIST_DIR}/ManualPage.cmake]])
")

# The desktop entry, the icons and the AppStream metainfo.
include(${CMAKE_CURRENT_LIST_DIR}/Desktop.cmake)
