# The Debian package, made by CPack from the install rules: `cmake --build build --target package`
# (or `cpack` in the build folder) writes trinka_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trinka)
set(CPACK_PACKAGE_VENDOR "The Trinka developers")
set(CPACK_PACKAGE_CONTACT "The Trinka developers <${TRINKA_CONTACT_MAIL}>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TRINKA_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "card game of thirty-one against computer players")
# Control-file lines stay under 80 columns, as Debian's tools expect.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Trinka is the card game of thirty-one for the desktop. You play against\n"
    "one to six computer players: each holds three cards, three more lie open\n"
    "on the table, and turn by turn you exchange a card, swap your whole hand,\n"
    "draw from the pile or knock. Thirty-one in one suit ends the round at once;\n"
    "the lowest hand loses a coin, and the last player left wins.\n"
    "\n"
    "The game speaks English, German, Dutch and French and comes with help\n"
    "pages in each. The package also holds trinka-sim, which plays whole games\n"
    "headless, for studying how the computer players play.")

# The menu entry names the launcher by its installed path, so the install step must run with the
# real prefix and a staging DESTDIR, not with the staging folder as its prefix.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the game, its sound module and the simulator load decide the dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Read at run time, not linked, so no library names it: Qt's own translations put the message
# boxes' buttons in the game's language. Without them the buttons stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
