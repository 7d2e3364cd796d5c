# The zip that cpack makes of the Windows edition: the program, the
# licence and a read-me for Windows players, all at the top of the archive;
# and the installer of the same files that NSIS makes (installer.nsi).
#
#   cd build-win && cpack                     ->   kings-dungeon-<version>-win64.zip
#   cmake --build build-win -t installer      ->   kings-dungeon-<version>-win64-setup.exe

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

# The installer holds the files the zip holds, installed (and stripped) as
# cpack installs them, into a folder of the build.
set(installer_stage ${CMAKE_CURRENT_BINARY_DIR}/installer-files)
set(installer_name
    ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}-setup.exe)
set(installer ${CMAKE_CURRENT_BINARY_DIR}/${installer_name})
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE installer_copyright
     REGEX "^Copyright " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright \\(c\\) [0-9]+ " "" installer_publisher
       "${installer_copyright}")
find_program(MAKENSIS makensis)
if(MAKENSIS)
  add_custom_command(OUTPUT ${installer}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${installer_stage}
    COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR}
            --prefix ${installer_stage} --strip
    COMMAND ${MAKENSIS} -V2 -WX -NOCD
            -DVERSION=${PROJECT_VERSION}
            "-DPUBLISHER=${installer_publisher}"
            "-DCOPYRIGHT=${installer_copyright}"
            -DSTAGE=${installer_stage}
            -DICON=${CMAKE_CURRENT_BINARY_DIR}/windows/kings-dungeon.ico
            -DOUTFILE=${installer}
            ${PROJECT_SOURCE_DIR}/packaging/installer.nsi
    DEPENDS kings-dungeon ${PROJECT_SOURCE_DIR}/packaging/installer.nsi
            ${CMAKE_CURRENT_BINARY_DIR}/README.txt
            ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
    COMMENT "Making the installer ${installer_name}"
    VERBATIM)
  add_custom_target(installer DEPENDS ${installer})
else()
  add_custom_target(installer
    COMMAND ${CMAKE_COMMAND} -E echo
            "the installer is made with makensis: install the Debian package nsis"
    COMMAND ${CMAKE_COMMAND} -E false VERBATIM)
endif()
