# What `cmake --install` of the web build puts under the prefix: one folder of
# static files that any web server or static host can serve as it is.
#   index.html and the page's own files   from web/ (the page shell)
#   stackway.js, stackway.wasm            the program
#   stackway.data                         the content, packed at link time
if(TARGET stackway)
  set(_out "$<TARGET_FILE_DIR:stackway>")
  install(FILES "${_out}/stackway.js" "${_out}/stackway.wasm" "${_out}/stackway.data" DESTINATION .)
endif()
if(EXISTS "${CMAKE_SOURCE_DIR}/web")
  install(DIRECTORY "${CMAKE_SOURCE_DIR}/web/" DESTINATION . PATTERN "tests" EXCLUDE PATTERN "node_modules" EXCLUDE)
endif()
