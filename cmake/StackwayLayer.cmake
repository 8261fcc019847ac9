# stackway_layer(NAME SOURCES <files...> [DEPS <targets...>])
#
# Makes one layer library. Component types register themselves with the
# reflection registry from static initialisers in their own .cpp files, which a
# plain static archive would drop when nothing names them. So the archive
# `NAME_impl` is wrapped by the interface target `stackway::NAME`, which links it
# whole; every consumer links the wrapper, never the archive.
function(stackway_layer NAME)
  cmake_parse_arguments(L "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${NAME}_impl STATIC ${L_SOURCES})
  target_include_directories(${NAME}_impl PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${NAME}_impl PUBLIC ${L_DEPS})
  add_library(${NAME} INTERFACE)
  target_link_libraries(${NAME} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${NAME}_impl>")
  add_library(stackway::${NAME} ALIAS ${NAME})
endfunction()

# stackway_test(NAME SOURCES <files...> DEPS <targets...>)
# One GoogleTest executable, its cases registered with CTest.
function(stackway_test NAME)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${NAME} ${T_SOURCES})
  target_link_libraries(${NAME} PRIVATE ${T_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${NAME} PRIVATE
    STACKWAY_TEST_CONTENT="${CMAKE_SOURCE_DIR}/content"
    STACKWAY_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")
  include(GoogleTest)
  gtest_discover_tests(${NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
