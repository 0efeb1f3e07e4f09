# quorvel_core_library(<name> DEPS <libs...>)
# Builds every .cpp of the calling folder (not its sub-folders) into a static core library.
function(quorvel_core_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)  # folder not written yet
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} ${scope} Qt6::Core ${ARG_DEPS})
  target_compile_definitions(${name} ${scope} QT_NO_KEYWORDS)
endfunction()

# quorvel_test(<name> DEPS <libs...>): one test program from every .cpp of the calling folder.
function(quorvel_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} quorvel_testsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60)
  # The environment goes on the discovered tests from a file of our own: gtest_discover_tests
  # splits a list-valued property into separate arguments, which left every variable but the
  # first out of the tests' environment.
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${env_file}
       "if(${name}_TESTS)\n"
       "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT\n"
       "    \"QT_QPA_PLATFORM=offscreen;QUORVEL_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;QUORVEL_WEB_ORIGIN=http://127.0.0.1:9\")\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()

# quorvel_gui_library(<name> DEPS <libs...>): the Qt widget code of a folder (moc on).
function(quorvel_gui_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport ${ARG_DEPS})
  target_compile_definitions(${name} PUBLIC QT_NO_KEYWORDS)
endfunction()

# quorvel_warnings: the stricter warning set a target opts into with
#   target_link_libraries(<target> PRIVATE quorvel_warnings)
# -Werror comes from QUORVEL_WERROR for the whole build, not from here. QT_NO_CAST_FROM_ASCII
# turns every implicit const char* -> QString conversion into a compile error, so text always
# says its encoding (QStringLiteral, QLatin1String, u"...").
add_library(quorvel_warnings INTERFACE)
target_compile_options(quorvel_warnings INTERFACE -Wshadow -Wold-style-cast -Wnon-virtual-dtor -pedantic)
target_compile_definitions(quorvel_warnings INTERFACE QT_NO_CAST_FROM_ASCII)

# quorvel_fuzz(<name> SOURCES <cpp...> SEEDS <paths...> DEPS <libs...> [MAX_LEN <bytes>])
# One libFuzzer program (built only with QUORVEL_FUZZ). SEEDS are files or folders whose files
# start the corpus; they are listed in <build>/fuzz-seeds/<name>.txt, one path a line, for the
# runner (scripts/fuzz.sh), which copies them into a corpus of its own outside the tree.
# MAX_LEN caps the input size (libFuzzer -max_len; longer seeds are cut): whole real files of
# several hundred kilobytes run a few times a second, their first blocks hundreds of times.
function(quorvel_fuzz name)
  cmake_parse_arguments(ARG "" "MAX_LEN" "SOURCES;SEEDS;DEPS" ${ARGN})
  if(NOT QUORVEL_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/fuzz)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE QT_NO_KEYWORDS)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz/bin)
  set(seeds "")
  foreach(seed IN LISTS ARG_SEEDS)
    if(NOT IS_ABSOLUTE "${seed}")
      set(seed "${CMAKE_CURRENT_SOURCE_DIR}/${seed}")
    endif()
    if(NOT EXISTS "${seed}")
      message(FATAL_ERROR "quorvel_fuzz(${name}): seed ${seed} does not exist")
    endif()
    string(APPEND seeds "${seed}\n")
  endforeach()
  file(WRITE "${PROJECT_BINARY_DIR}/fuzz-seeds/${name}.txt" "${seeds}")
  set(flags "")
  if(ARG_MAX_LEN)
    set(flags "-max_len=${ARG_MAX_LEN}")
  endif()
  file(WRITE "${PROJECT_BINARY_DIR}/fuzz-seeds/${name}.flags" "${flags}\n")
  set_property(GLOBAL APPEND PROPERTY QUORVEL_FUZZ_TARGETS ${name})
endfunction()
