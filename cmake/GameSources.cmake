# quillmoor_add_game_sources(): adds every .cpp below the current folder to the
# game library, so that files join by existing.
function(quillmoor_add_game_sources)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  target_sources(quillmoor_game PRIVATE ${sources})
endfunction()
