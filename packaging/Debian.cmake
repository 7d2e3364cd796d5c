# Installing the terminal edition, and the Debian package that cpack makes of
# it: the game in games/, the manual page and the changelog compressed as
# Debian wants them, and the copyright file in the machine-readable format,
# its licence text taken from LICENSE.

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

set(manual_page ${CMAKE_CURRENT_BINARY_DIR}/kings-dungeon.6.gz)
add_gzipped_file(manual_page ${PROJECT_SOURCE_DIR}/doc/kings-dungeon.6 ${manual_page})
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

# Debian keeps games apart from other programs, in games/ and man section 6.
install(TARGETS kings-dungeon RUNTIME DESTINATION games)
install(FILES ${manual_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${copyright} ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME kings-dungeon)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kings-dungeon)
set(CPACK_PACKAGE_CONTACT "King's Dungeon maintainers <maintainers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "text adventure: clear the king's dungeon and slay the dragon")
set(CPACK_PACKAGE_DESCRIPTION "\
A single-player text adventure for the console. Hired by the king, you
explore a dungeon of twelve rooms, pick up and use what you find, answer
the riddles carved into sealed doors and fight the monsters that bar your
way. Slaying the Crimson Dragon wins the game.
On a terminal, commands are typed with line editing, history and Tab
completion, and the text is wrapped to the window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
