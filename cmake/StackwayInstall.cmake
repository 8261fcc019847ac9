# What `cmake --install` puts where, under the prefix:
#   bin/stackway                                    the program
#   lib/stackway/stackway-live.so                   its window, input and sound backends, loaded by the
#                                                   program from bin/../lib/stackway when a run needs them
#   share/stackway/content/                         level data; the program finds it from its own
#                                                   location (bin/../share/stackway/content), so the
#                                                   whole prefix may be moved anywhere
#   share/applications/stackway.desktop             desktop entry
#   share/icons/hicolor/<size>/apps/stackway.png    icon, drawn at build time by release/MakeIcon.cpp
include(GNUInstallDirs)

add_executable(make_icon "${CMAKE_SOURCE_DIR}/release/MakeIcon.cpp")
set(STACKWAY_ICON_SIZES 48 128 256)
set(icons)
foreach(size IN LISTS STACKWAY_ICON_SIZES)
  set(icon "${CMAKE_BINARY_DIR}/icons/${size}x${size}/stackway.png")
  add_custom_command(OUTPUT "${icon}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/icons/${size}x${size}"
    COMMAND make_icon "${icon}" ${size}
    DEPENDS make_icon
    COMMENT "Drawing the ${size}x${size} icon")
  list(APPEND icons "${icon}")
  install(FILES "${icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_target(stackway_icons ALL DEPENDS ${icons})

if(TARGET stackway)
  install(TARGETS stackway RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  install(TARGETS stackway-live LIBRARY DESTINATION "${STACKWAY_LIVE_MODULE_DIR}")
endif()
install(DIRECTORY "${CMAKE_SOURCE_DIR}/content/" DESTINATION "${CMAKE_INSTALL_DATADIR}/stackway/content")
install(FILES "${CMAKE_SOURCE_DIR}/release/stackway.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
