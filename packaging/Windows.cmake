# The zip that cpack makes of the Windows console edition: the program, the
# licence and a read-me for Windows players, all at the top of the archive.
#
#   cd build-win && cpack   ->   kings-dungeon-<version>-win64.zip

# Windows players open text files in Notepad and friends: CR LF line ends.
configure_file(${PROJECT_SOURCE_DIR}/packaging/README-Windows.txt
               ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE
               ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt @ONLY
               NEWLINE_STYLE CRLF)

install(TARGETS kings-dungeon RUNTIME DESTINATION .)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt
              ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
        DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME kings-dungeon)
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_FILE_NAME
    ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)
