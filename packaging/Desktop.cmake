# What Linux desktops and software centres show of the game, installed with
# it: the desktop entry (the menus), the icon under hicolor (the SVG, and the
# PNGs drawn from it by tools/icons.sh, kept in packaging/icons so that no
# SVG renderer is needed here), and the AppStream metainfo, its releases
# read from packaging/changelog. All are named for the game's id.

set(DESKTOP_ID io.github.kingsdungeon.KingsDungeon)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)

install(FILES ${packaging}/${DESKTOP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${PROJECT_SOURCE_DIR}/web/icon.svg
        DESTINATION ${hicolor}/scalable/apps RENAME ${DESKTOP_ID}.svg)
file(GLOB icon_pngs CONFIGURE_DEPENDS ${packaging}/icons/*x*.png)
foreach(png ${icon_pngs})
  get_filename_component(size ${png} NAME_WE)
  install(FILES ${png} DESTINATION ${hicolor}/${size}/apps
          RENAME ${DESKTOP_ID}.png)
endforeach()

# The metainfo, with the changelog's entries as its releases.
include(${CMAKE_CURRENT_LIST_DIR}/AppStreamReleases.cmake)
appstream_releases(${packaging}/changelog RELEASES)
set(metainfo ${CMAKE_CURRENT_BINARY_DIR}/${DESKTOP_ID}.metainfo.xml)
configure_file(${packaging}/${DESKTOP_ID}.metainfo.xml.in ${metainfo} @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${packaging}/changelog)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
