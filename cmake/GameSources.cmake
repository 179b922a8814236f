# quillmoor_game_library(NAME [EXCEPT FILE...] LINKS LIBRARY...): the game
# folder's own library, of every .cpp below the current folder (files join by
# existing; the files after EXCEPT belong to a library of their own). LINKS
# names the folders below it that it uses: the layers' order is the links'
# order, and `tests/layers` checks every include against it.
function(quillmoor_game_library name)
  cmake_parse_arguments(ARG "" "" "EXCEPT;LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(file ${ARG_EXCEPT})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC quillmoor_options ${ARG_LINKS})
  # Linked into the Android shared library.
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()
