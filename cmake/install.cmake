# What `cmake --install` and the package put in place, below the prefix.
set(ALMANAC_PROGRAMS almanac weekday fxcomp almanac-import)
install(TARGETS ${ALMANAC_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the package's) also drops the compiler's notes, which
# strip leaves and nothing reads, as Debian's own packages have them.
list(TRANSFORM ALMANAC_PROGRAMS PREPEND "${CMAKE_INSTALL_BINDIR}/" OUTPUT_VARIABLE installed_programs)
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program ${installed_programs})
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${program}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()
")
# The example without its output directory, which a board's set-up makes.
install(DIRECTORY example/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/example PATTERN try.sh EXCLUDE)

list(TRANSFORM ALMANAC_PROGRAMS APPEND .1 OUTPUT_VARIABLE pages)
list(TRANSFORM pages PREPEND ${CMAKE_SOURCE_DIR}/doc/)
option(ALMANAC_GZIP_DOCS "Install the manual pages and a change log compressed, as Debian has them" OFF)
set(ALMANAC_MAINTAINER "Almanac developers <almanac@example.org>" CACHE STRING
  "The package's maintainer, \"Name <address>\", also named in the change log")
if(ALMANAC_GZIP_DOCS)
  configure_file(doc/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
  set(compressed)
  foreach(file ${pages} ${CMAKE_BINARY_DIR}/doc/changelog)
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/${name}.gz
      COMMAND gzip -9n < ${file} > ${CMAKE_BINARY_DIR}/doc/${name}.gz DEPENDS ${file})
    list(APPEND compressed ${CMAKE_BINARY_DIR}/doc/${name}.gz)
  endforeach()
  add_custom_target(compressed_docs ALL DEPENDS ${compressed})
  list(POP_BACK compressed changelog)
  set(pages ${compressed})
  install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES doc/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The scheduled run, for the service and a crontab.
install(PROGRAMS dist/nightly DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/almanac)

# The service names the installed almanac, so it is made when installing,
# for the prefix of that install, right where it goes (installs to other
# prefixes may run at the same time).
set(ALMANAC_SYSTEMD_UNIT_DIR lib/systemd/system CACHE STRING
  "Where the systemd units are installed, relative to the prefix")
install(CODE "
  set(ALMANAC_UNIT_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  # PATH: the helper programs beside almanac, then the system's, once each.
  set(path \"\${ALMANAC_UNIT_BINDIR}\" /usr/bin /bin)
  list(REMOVE_DUPLICATES path)
  list(JOIN path : ALMANAC_UNIT_PATH)
  set(ALMANAC_UNIT_NIGHTLY \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/almanac/nightly\")
  set(unit \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ALMANAC_SYSTEMD_UNIT_DIR}/almanac@.service\")
  message(STATUS \"Installing: \${unit}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/dist/systemd/almanac@.service.in\" \"\${unit}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${unit}\")
")
install(FILES dist/systemd/almanac@.timer DESTINATION ${ALMANAC_SYSTEMD_UNIT_DIR})

# The drop-in that publishes the day's web page: an operator's choice, so it
# goes beside the documentation, made for the prefix like the service.
install(CODE "
  set(ALMANAC_UNIT_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  set(ALMANAC_UNIT_NIGHTLY \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/almanac/nightly\")
  set(ALMANAC_DROPIN_SOURCE \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}/almanac-html.conf\")
  set(dropin \"\$ENV{DESTDIR}\${ALMANAC_DROPIN_SOURCE}\")
  message(STATUS \"Installing: \${dropin}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/dist/systemd/almanac-html.conf.in\" \"\${dropin}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${dropin}\")
")
