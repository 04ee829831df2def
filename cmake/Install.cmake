# Install rules: the binaries and hashlab-cli's plug-in, the desktop entry, the AppStream metadata, the
# icon in the hicolor theme and the manual pages, in the GNU layout.
# Included at the end of the top-level CMakeLists.txt, once every program
# target is known.
include(GNUInstallDirs)

set(HASHLAB_ICON_SIZES 16 22 24 32 48 64 128 256)

# Independent of the umask of whoever installs or packages.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../packaging ${CMAKE_BINARY_DIR}/packaging)
set(_hashlab_pkg ${CMAKE_BINARY_DIR}/packaging)

# The licence, where Debian and a packager look for it.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(TARGET hashlab-cli)
  install(TARGETS hashlab-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Its painting plug-in, where it looks from its own folder (the top-level
  # CMakeLists.txt), with a shared library's mode.
  install(TARGETS hashlab-chart LIBRARY DESTINATION ${HASHLAB_PLUGIN_DIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  install(FILES ${_hashlab_pkg}/hashlab-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The desktop program is built in its own step; without it there is nothing
# for a menu entry to start.
if(TARGET hashlab)
  install(TARGETS hashlab RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${_hashlab_pkg}/hashlab.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${_hashlab_pkg}/${HASHLAB_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${_hashlab_pkg}/${HASHLAB_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/../app/icons/hashlab.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${HASHLAB_APP_ID}.svg)
  foreach(size IN LISTS HASHLAB_ICON_SIZES)
    install(FILES ${_hashlab_pkg}/icons/${size}x${size}/apps/${HASHLAB_APP_ID}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endif()
