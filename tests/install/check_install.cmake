# cmake -DBUILD_DIR=... -DPREFIX=... -DPROBE=... -DEXPECTED=a;b -P check_install.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()
foreach(f IN LISTS EXPECTED)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# Every page, style sheet and picture the manual links to is installed with it.
set(manual "${PREFIX}/share/quorvel/manual")
file(GLOB pages "${manual}/*.html")
foreach(page IN LISTS pages)
  file(READ "${page}" html)
  string(REGEX MATCHALL "(src|href)=\"[^\"#:]+" links "${html}")
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^(src|href)=\"" "" target "${link}")
    if(NOT EXISTS "${manual}/${target}")
      get_filename_component(name "${page}" NAME)
      message(FATAL_ERROR "${name} links to ${target}, which is not installed")
    endif()
  endforeach()
endforeach()

# The installed command-line program runs.
execute_process(COMMAND "${PREFIX}/bin/quorvel-cli" calc "1+2" RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "3")
  message(FATAL_ERROR "installed quorvel-cli failed: ${rc} ${out}")
endif()

# From the installed bin folder the manual is the installed copy, not the source tree's.
file(COPY "${PROBE}" DESTINATION "${PREFIX}/bin")
get_filename_component(probe "${PROBE}" NAME)
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=QUORVEL_MANUAL_DIR "${PREFIX}/bin/${probe}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REAL_PATH "${manual}/index.html" want)
file(REAL_PATH "${out}" got)
if(NOT rc EQUAL 0 OR NOT got STREQUAL want)
  message(FATAL_ERROR "manual found at '${out}', expected '${want}'")
endif()
