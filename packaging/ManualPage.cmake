# Installs the manual page; `cmake --install` runs this (see Install.cmake)
# with page_source, page_work (a folder of the build), PROJECT_VERSION,
# docdir and mandir set. The page's version is the project's, and its
# COPYRIGHT section names the copyright file where this installation puts it:
# CMAKE_INSTALL_PREFIX is the prefix being installed to (DESTDIR aside).

function(under_prefix folder result)
  if(IS_ABSOLUTE "${folder}")
    set(${result} "${folder}" PARENT_SCOPE)
  else()
    set(${result} "${CMAKE_INSTALL_PREFIX}/${folder}" PARENT_SCOPE)
  endif()
endfunction()

under_prefix("${docdir}" full_docdir)
under_prefix("${mandir}" full_mandir)
set(COPYRIGHT_FILE "${full_docdir}/copyright")
configure_file("${page_source}" "${page_work}/kings-dungeon.6" @ONLY)
# gzip -9n: the best compression, and no name or time stamp inside.
execute_process(COMMAND gzip -9nf "${page_work}/kings-dungeon.6"
                COMMAND_ERROR_IS_FATAL ANY)
file(INSTALL "${page_work}/kings-dungeon.6.gz"
     DESTINATION "${full_mandir}/man6"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
