# The web build (emcmake cmake): the same layers compiled to WebAssembly with
# Debian's emscripten. Nothing comes from emscripten's ports: the outside
# libraries the layers name (fmt, nlohmann-json, GLM, stb, CLI11, Bullet) are
# made here under the same target names the desktop build finds, from Debian's
# headers and Debian's Bullet source (tools/web/fetch-bullet.sh).
set(STACKWAY_WEB ON)

# JSON and the command line report faults by exceptions, which are caught.
# WebAssembly's own exceptions cost nothing until one is thrown (emscripten's
# JavaScript-based ones route every call that may unwind through JavaScript,
# which made replays several times slower); node and every current browser
# run them, and Debian's prebuilt system libraries include their variant.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The cipher tables are computed at compile time, past clang's default budget.
add_compile_options(-fconstexpr-steps=50000000)
# The layers link whole (cmake/StackwayLayer.cmake); CMake's emscripten
# platform does not say how, wasm-ld does it as ld does.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
# libc++ 13 keeps coroutines under <experimental/coroutine>; see the shim.
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/web/include")

# The header-only libraries from Debian's /usr/include. The whole of
# /usr/include cannot be on the path (its C library is glibc's), so a folder of
# links names just these.
set(_web_headers "${CMAKE_BINARY_DIR}/deps/include")
file(MAKE_DIRECTORY "${_web_headers}")
foreach(dir IN ITEMS nlohmann glm fmt CLI stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run tools/install-deps.sh")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${_web_headers}/${dir}" SYMBOLIC)
endforeach()

function(_stackway_web_headers target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${ARGN})
endfunction()
_stackway_web_headers(nlohmann_json::nlohmann_json "${_web_headers}")
_stackway_web_headers(glm::glm "${_web_headers}")
_stackway_web_headers(CLI11::CLI11 "${_web_headers}")
# Debian's libstb holds the implementations the desktop links; here the two
# the layers use are compiled from the same headers.
set(_stb_impl "${CMAKE_BINARY_DIR}/deps/stb_implementations.c")
file(WRITE "${_stb_impl}" "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
add_library(stb_implementations STATIC "${_stb_impl}")
target_include_directories(stb_implementations SYSTEM PRIVATE "${_web_headers}/stb")
target_compile_options(stb_implementations PRIVATE -O2 -w)
add_library(PkgConfig::STB INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE "${_web_headers}/stb")
target_link_libraries(PkgConfig::STB INTERFACE stb_implementations)
_stackway_web_headers(fmt::fmt "${_web_headers}")
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)

# Bullet: Debian's source package, its three libraries compiled in this build
# folder (once; later builds reuse the objects) in single precision as Debian
# builds libbullet for the desktop.
set(STACKWAY_BULLET_SOURCE "" CACHE PATH "Unpacked Debian source of Bullet (tools/web/fetch-bullet.sh)")
if(NOT EXISTS "${STACKWAY_BULLET_SOURCE}/src/btBulletDynamicsCommon.h")
  message(FATAL_ERROR "STACKWAY_BULLET_SOURCE must name Debian's unpacked Bullet source (tools/web/build.sh fetches it)")
endif()
set(_bullet "${STACKWAY_BULLET_SOURCE}/src")
foreach(part IN ITEMS LinearMath BulletCollision BulletDynamics)
  add_library(bullet_${part} STATIC "${_bullet}/bt${part}All.cpp")
  target_include_directories(bullet_${part} SYSTEM PUBLIC "${_bullet}")
  target_compile_options(bullet_${part} PRIVATE -O2 -w)
endforeach()
target_link_libraries(bullet_BulletCollision PUBLIC bullet_LinearMath)
target_link_libraries(bullet_BulletDynamics PUBLIC bullet_BulletCollision)
add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::BULLET INTERFACE bullet_BulletDynamics)
