# quillmoor_add_game_sources([EXCEPT FILE...]): adds every .cpp below the
# current folder to the game library, so that files join by existing; the
# files after EXCEPT belong to a library of their own.
function(quillmoor_add_game_sources)
  cmake_parse_arguments(ARG "" "" "EXCEPT" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(file ${ARG_EXCEPT})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  target_sources(quillmoor_game PRIVATE ${sources})
endfunction()
