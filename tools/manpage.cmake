# Manual pages are written by hand in roff under resources/man/; the build fills in the version
# and date from the project and compresses them as Debian wants them (gzip -9n: no name, no time).
include(GNUInstallDirs)
find_program(TRINKA_GZIP gzip REQUIRED)

# trinka_man_page(NAME SECTION): resources/man/NAME.SECTION.in -> share/man/manSECTION/NAME.SECTION.gz
function(trinka_man_page name section)
  set(page ${name}.${section})
  set(plain ${CMAKE_BINARY_DIR}/man/${page})
  set(packed ${plain}.gz)
  configure_file(${PROJECT_SOURCE_DIR}/resources/man/${page}.in ${plain} @ONLY)
  add_custom_command(OUTPUT ${packed}
    COMMAND sh -c "\"$0\" -9n -c \"$1\" >\"$2\"" ${TRINKA_GZIP} ${plain} ${packed}
    DEPENDS ${plain} ${PROJECT_SOURCE_DIR}/resources/man/${page}.in
    COMMENT "Compressing the manual page ${page}"
    VERBATIM)
  add_custom_target(${name}_man_page ALL DEPENDS ${packed})
  install(FILES ${packed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
