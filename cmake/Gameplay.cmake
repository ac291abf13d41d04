# The race and the menu reach each other (a race returns to the menu's entry state; the menu's
# sound manager hears the race's hurt and respawn events), and the service layer reaches both (the
# coin grant rewrites their coin texts) while they call it, so these folders form one library; the
# localisation's language panel reaches the back-key stack and the bridge, and they its texts.
file(GLOB gameplay_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/race/*.cpp ${PROJECT_SOURCE_DIR}/menu/*.cpp
     ${PROJECT_SOURCE_DIR}/services/*/*.cpp ${PROJECT_SOURCE_DIR}/localisation/*.cpp)
tiltrider_library(game_play SOURCES ${gameplay_sources}
                  DEPS platform_core platform_audio platform_anim platform_input platform_tween platform_ui
                       platform_net platform_sdk platform_compression game_data)
target_compile_definitions(game_play PRIVATE TILTRIDER_SOUNDS_DIR="${TILTRIDER_SOUNDS_DIR}")
add_dependencies(game_play game_sounds)
foreach(optional platform_physics platform_render platform_video platform_vehiclekit)
  if(TARGET ${optional})
    target_link_libraries(game_play PUBLIC ${optional})
  endif()
endforeach()
