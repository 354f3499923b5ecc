# The installed program: the command, its data, and what a desktop needs to
# show it (desktop entry, icon, AppStream metadata, manual page).
set(FRETLARK_APP_ID org.fretlark.Fretlark)

# The icon is drawn once, as SVG; the fixed sizes are rendered from it.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(_icon_svg ${PROJECT_SOURCE_DIR}/packaging/${FRETLARK_APP_ID}.svg)
set(_icon_dir ${CMAKE_BINARY_DIR}/icons)
set(_icon_pngs)
foreach(size 16 24 32 48 64 128 256 512)
  set(_png ${_icon_dir}/${size}x${size}/apps/${FRETLARK_APP_ID}.png)
  add_custom_command(OUTPUT ${_png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_icon_dir}/${size}x${size}/apps
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${_png} ${_icon_svg}
    DEPENDS ${_icon_svg} VERBATIM)
  list(APPEND _icon_pngs ${_png})
  if(size LESS_EQUAL 256)
    list(APPEND _window_icons ${_png})
  endif()
endforeach()
# The window icon travels inside the program, so the build tree shows it too.
qt_add_resources(fretlark fretlark_icons PREFIX /icons BASE ${_icon_dir} FILES ${_window_icons})

configure_file(packaging/${FRETLARK_APP_ID}.metainfo.xml
  ${CMAKE_BINARY_DIR}/${FRETLARK_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/fretlark.1 ${CMAKE_BINARY_DIR}/fretlark.1 @ONLY)
# Manual pages are installed compressed, without a time stamp in the header.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/fretlark.1.gz
  COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/fretlark.1
  DEPENDS ${CMAKE_BINARY_DIR}/fretlark.1 VERBATIM)
# fretlark-listen is described on the same page: its own name leads there.
file(WRITE ${CMAKE_BINARY_DIR}/fretlark-listen.1 ".so man1/fretlark.1\n")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/fretlark-listen.1.gz
  COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/fretlark-listen.1
  DEPENDS ${CMAKE_BINARY_DIR}/fretlark-listen.1 VERBATIM)
# The change log, compressed like the manual page.
configure_file(packaging/changelog ${CMAKE_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/changelog VERBATIM)
add_custom_target(fretlark_desktop_files ALL
  DEPENDS ${_icon_pngs} ${CMAKE_BINARY_DIR}/fretlark.1.gz ${CMAKE_BINARY_DIR}/fretlark-listen.1.gz
  ${CMAKE_BINARY_DIR}/changelog.gz)

install(TARGETS fretlark fretlark-listen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/genmidi.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/fretlark)
install(FILES packaging/${FRETLARK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${FRETLARK_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${_icon_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${CMAKE_BINARY_DIR}/fretlark.1.gz ${CMAKE_BINARY_DIR}/fretlark-listen.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
