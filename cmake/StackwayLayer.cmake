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
  if(STACKWAY_PRECOMPILE_HEADERS)
    # Most test files include these; the engine's headers come with the engine.
    target_precompile_headers(${NAME} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_compile_definitions(${NAME} PRIVATE
    STACKWAY_TEST_CONTENT="${CMAKE_SOURCE_DIR}/content"
    STACKWAY_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")
  include(GoogleTest)
  gtest_discover_tests(${NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# stackway_live_layer(NAME SOURCES <files...> [DEPS <our layers...>] [LIBS <outside libraries...>])
#
# The part of a layer that needs a display or a sound device (SDL, OpenGL,
# OpenAL, libsndfile). Its objects are built position-independent so they can
# go into the program's live module (app/), which the program loads only when a
# run asks for a window or live sound; a headless run never maps those
# libraries. Tests and benchmarks link `stackway::NAME` like any layer, which
# brings the objects in directly. The layer's outside libraries are recorded
# on the global STACKWAY_LIVE_LIBS, its object target on STACKWAY_LIVE_OBJECTS,
# for the module to link.
function(stackway_live_layer NAME)
  if(STACKWAY_WEB)
    return()  # the browser has its own backends (stackway_web_layer)
  endif()
  cmake_parse_arguments(L "" "" "SOURCES;DEPS;LIBS" ${ARGN})
  add_library(${NAME}_objects OBJECT ${L_SOURCES})
  set_target_properties(${NAME}_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${NAME}_objects PUBLIC "${CMAKE_SOURCE_DIR}")
  # Only the usage requirements (headers, definitions) reach the objects; the
  # layers below live in the program, never in the module.
  target_link_libraries(${NAME}_objects PRIVATE ${L_DEPS} ${L_LIBS})
  add_library(${NAME} INTERFACE)
  target_sources(${NAME} INTERFACE "$<TARGET_OBJECTS:${NAME}_objects>")
  target_link_libraries(${NAME} INTERFACE ${L_DEPS} ${L_LIBS})
  add_library(stackway::${NAME} ALIAS ${NAME})
  set_property(GLOBAL APPEND PROPERTY STACKWAY_LIVE_OBJECTS ${NAME}_objects)
  set_property(GLOBAL APPEND PROPERTY STACKWAY_LIVE_LIBS ${L_LIBS})
endfunction()

# stackway_web_layer(NAME SOURCES <files...> [DEPS <our layers...>])
#
# The browser's counterpart of a live part (its `*_web` files beside the
# `*_live` ones): window, input, sound and storage over emscripten's HTML5,
# WebGL and OpenAL. Only the web build makes it; there everything links
# statically into one program, so its object target is recorded on the global
# STACKWAY_WEB_OBJECTS for the browser program to link.
function(stackway_web_layer NAME)
  if(NOT STACKWAY_WEB)
    return()
  endif()
  cmake_parse_arguments(L "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${NAME}_objects OBJECT ${L_SOURCES})
  target_include_directories(${NAME}_objects PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${NAME}_objects PRIVATE ${L_DEPS})
  add_library(${NAME} INTERFACE)
  target_sources(${NAME} INTERFACE "$<TARGET_OBJECTS:${NAME}_objects>")
  target_link_libraries(${NAME} INTERFACE ${L_DEPS})
  add_library(stackway::${NAME} ALIAS ${NAME})
  set_property(GLOBAL APPEND PROPERTY STACKWAY_WEB_OBJECTS ${NAME}_objects)
endfunction()
