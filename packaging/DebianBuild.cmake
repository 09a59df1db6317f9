# SPDX-License-Identifier: GPL-3.0-or-later
# What Debian asks of a package's executables, for every build that may be
# packaged (any build but the sanitizer builds):
#   - the hardening flags of dpkg-buildflags: fortified C library calls, the
#     stack protector, relocations read-only and bound at start (relro, now);
#     the optimisation and debugging flags stay the build type's, and
#     paths in the debugging data stay whole
#   - installed executables stripped of the sections only the toolchain
#     reads (.comment, .note), as Debian's own packaging tools strip them,
#     when the install strips (CPack's, `cmake --install --strip`)
find_program(KISTREL_DPKG_BUILDFLAGS dpkg-buildflags)
if(KISTREL_DPKG_BUILDFLAGS AND NOT KISTREL_SANITIZE)
  option(KISTREL_HARDENING "Build with the hardening flags of dpkg-buildflags" ON)
else()
  option(KISTREL_HARDENING "Build with the hardening flags of dpkg-buildflags" OFF)
endif()

if(KISTREL_HARDENING)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    # Every hardening feature: bind-now is not among the defaults.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            "${KISTREL_DPKG_BUILDFLAGS}" --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g|ffile-prefix-map=.*)$")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
  endforeach()
endif()

# Installs an executable target into a folder, stripped as above.
function(kistrel_install_program target destination)
  install(TARGETS ${target} RUNTIME DESTINATION ${destination} LIBRARY DESTINATION ${destination})
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>\"
                      RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR \"${target}: objcopy failed\")
      endif()
    endif()
  ")
endfunction()
