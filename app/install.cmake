# Installation for Linux desktops: the real game goes to libexec, its pages and sound to share/trinka,
# and bin/trinka is a launcher that gives every user a writable working folder of their own.
include(GNUInstallDirs)

set(TRINKA_INSTALL_GAMEDIR ${CMAKE_INSTALL_LIBEXECDIR}/trinka)
set(TRINKA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/trinka)

install(TARGETS trinka RUNTIME DESTINATION ${TRINKA_INSTALL_GAMEDIR})
install(TARGETS trinka-sound LIBRARY DESTINATION ${TRINKA_INSTALL_GAMEDIR})
install(DIRECTORY ${TRINKA_GAME_DIR}/help DESTINATION ${TRINKA_INSTALL_DATADIR}
        PATTERN error.htm EXCLUDE)
install(FILES ${TRINKA_SOUND} DESTINATION ${TRINKA_INSTALL_DATADIR})

# The launcher finds the game and its data from its own place, so the prefix can move.
function(trinka_path_from_bindir out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    file(RELATIVE_PATH rel "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${dir}")
    set(${out} "\${here}/${rel}" PARENT_SCOPE)
  endif()
endfunction()
trinka_path_from_bindir(TRINKA_LAUNCH_GAME ${TRINKA_INSTALL_GAMEDIR}/trinka)
trinka_path_from_bindir(TRINKA_LAUNCH_DATA ${TRINKA_INSTALL_DATADIR})
set(TRINKA_LAUNCHER_OUT ${CMAKE_BINARY_DIR}/install/trinka)
configure_file(${PROJECT_SOURCE_DIR}/resources/trinka-launcher ${TRINKA_LAUNCHER_OUT} @ONLY)
install(PROGRAMS ${TRINKA_LAUNCHER_OUT} DESTINATION ${CMAKE_INSTALL_BINDIR})

# The menu entry names the launcher by its full path, known only once the prefix is chosen.
set(TRINKA_DESKTOP_FILE ${TRINKA_APP_ID}.desktop)
# Each destination gets its own copy, since a package and a plain install may run side by side.
install(CODE "
  string(MD5 TRINKA_DESKTOP_DEST \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(TRINKA_DESKTOP_OUT \"${CMAKE_BINARY_DIR}/install/\${TRINKA_DESKTOP_DEST}/${TRINKA_DESKTOP_FILE}\")
  set(TRINKA_DESKTOP_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/trinka\")
  if(IS_ABSOLUTE \"${CMAKE_INSTALL_BINDIR}\")
    set(TRINKA_DESKTOP_EXEC \"${CMAKE_INSTALL_BINDIR}/trinka\")
  endif()
  if(TRINKA_DESKTOP_EXEC MATCHES \"[ \\t]\")
    set(TRINKA_DESKTOP_EXEC \"\\\"\${TRINKA_DESKTOP_EXEC}\\\"\")
  endif()
  configure_file(\"${PROJECT_SOURCE_DIR}/resources/${TRINKA_DESKTOP_FILE}\" \"\${TRINKA_DESKTOP_OUT}\" @ONLY)
  file(INSTALL \"\${TRINKA_DESKTOP_OUT}\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
")

# Software centres list the game by this file; its release is the project's version.
set(TRINKA_METAINFO_OUT ${CMAKE_BINARY_DIR}/install/${TRINKA_APP_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/resources/${TRINKA_APP_ID}.metainfo.xml.in ${TRINKA_METAINFO_OUT} @ONLY)
install(FILES ${TRINKA_METAINFO_OUT} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons carry the desktop's name for the game, so no other program's icon can shadow them.
set(TRINKA_ICON_DIR ${PROJECT_SOURCE_DIR}/resources/icons)
install(FILES ${TRINKA_ICON_DIR}/trinka.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TRINKA_APP_ID}.svg)
foreach(size 16 32 48 64 128 256)
  install(FILES ${TRINKA_ICON_DIR}/trinka-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${TRINKA_APP_ID}.png)
endforeach()

trinka_man_page(trinka 6)

if(BUILD_TESTING OR NOT DEFINED BUILD_TESTING)
  add_test(NAME install_and_launch
           COMMAND sh ${PROJECT_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR})
  set_tests_properties(install_and_launch PROPERTIES TIMEOUT 120)
endif()
