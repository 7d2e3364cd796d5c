# The Debian package that cpack makes of the terminal edition (see
# Install.cmake for what it installs), with lintian's overrides, which belong
# to this package alone and so to no other installation.
#
#   cd build && cpack    ->   kings-dungeon_<version>_<architecture>.deb

install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME kings-dungeon COMPONENT lintian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kings-dungeon)
set(CPACK_PACKAGE_CONTACT "King's Dungeon maintainers <maintainers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "text adventure: clear the king's dungeon and slay the dragon")
# Its paragraphs are parted by an empty line (" ." in the package).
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
# One package of everything installed plus the overrides.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/"
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};lintian;/")
include(CPack)
