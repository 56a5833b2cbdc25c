# The hardening Debian gives every package it builds: dpkg-buildflags'
# flags with every hardening feature on (fortified functions, stack
# protector, read-only relocations bound at start, position-independent
# programs, which the compiler makes by default). They go first, as a
# package build passes them, so the build type's optimisation still decides.
option(ALMANAC_HARDENING "Compile and link with dpkg-buildflags' hardening flags" OFF)
if(ALMANAC_HARDENING)
  find_program(ALMANAC_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${ALMANAC_DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE hardening_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  set(CMAKE_CXX_FLAGS "${hardening_CPPFLAGS} ${hardening_CXXFLAGS} ${CMAKE_CXX_FLAGS}")
  set(CMAKE_EXE_LINKER_FLAGS "${hardening_LDFLAGS} ${CMAKE_EXE_LINKER_FLAGS}")
  message(STATUS "Hardening: ${hardening_CPPFLAGS} ${hardening_CXXFLAGS}; linking ${hardening_LDFLAGS}")
endif()
