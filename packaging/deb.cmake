# The Debian package (scripts/package.sh): CPack's DEB generator, library
# dependencies computed by dpkg-shlibdeps, and the SoundFont, fonts and Qt
# plugins the program loads at run time (platforms, the SQLite driver of the
# progress file) as further dependencies: no library names them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fretlark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${FRETLARK_PACKAGE_PREFIX})
set(CPACK_PACKAGE_CONTACT "Fretlark maintainers <maintainers@fretlark.org>")
# Lines of the long description stay under 80 characters, as Debian asks.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "trainer for the notes of the guitar fretboard and the staff"
  "Fretlark teaches where the notes lie on a six-string guitar in standard"
  "tuning, from the open strings to the 12th fret, and how they are written on"
  "the treble staff. Name the note shown on the staff, show the neck with every"
  "note name, and train with the Guess Notes and Uncover Notes studies, timed"
  "or counted. Every note sounds through a built-in FluidSynth synthesizer or"
  "any MIDI output port.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The run-time group of packaging/dependencies, the one list of packages.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/dependencies _run_deps REGEX "^run:")
string(REGEX REPLACE "^run: *" "" CPACK_DEBIAN_PACKAGE_DEPENDS "${_run_deps}")
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/dependencies _recommends REGEX "^recommends:")
string(REGEX REPLACE "^recommends: *" "" CPACK_DEBIAN_PACKAGE_RECOMMENDS "${_recommends}")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
