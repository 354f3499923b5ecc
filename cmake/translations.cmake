# The program's words in other languages: translations/fretlark_<code>.ts in
# the repository, compiled by lrelease at build time into translations/ beside
# the program (where the build tree's program finds them) and installed into
# its data folder. The fretlark_lupdate target brings every .ts file up to
# date with the sources' texts (new texts come in unfinished).
find_program(FRETLARK_LRELEASE NAMES lrelease-qt6 lrelease
  HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin REQUIRED)
find_program(FRETLARK_LUPDATE NAMES lupdate-qt6 lupdate
  HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin REQUIRED)

file(GLOB FRETLARK_TS_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/fretlark_*.ts)
set(_qm_dir ${CMAKE_BINARY_DIR}/bin/translations)
set(_qm_files)
foreach(_ts ${FRETLARK_TS_FILES})
  get_filename_component(_name ${_ts} NAME_WE)
  set(_qm ${_qm_dir}/${_name}.qm)
  add_custom_command(OUTPUT ${_qm}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_qm_dir}
    COMMAND ${FRETLARK_LRELEASE} -silent -nounfinished ${_ts} -qm ${_qm}
    DEPENDS ${_ts} VERBATIM)
  list(APPEND _qm_files ${_qm})
endforeach()
add_custom_target(fretlark_translations ALL DEPENDS ${_qm_files})
add_dependencies(fretlark fretlark_translations)
install(FILES ${_qm_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/fretlark/translations)

# -I src: the classes' contexts carry their namespace, as tr() names them.
add_custom_target(fretlark_lupdate
  COMMAND ${FRETLARK_LUPDATE} -silent -no-obsolete -locations none -I src src
          -ts ${FRETLARK_TS_FILES}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
