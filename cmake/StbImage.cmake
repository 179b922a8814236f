# stb_image.h, the PNG decoder: the repository's copy (third_party/stb/, as
# Debian's libstb-dev ships it) unless QUILLMOOR_STB_INCLUDE_DIR names another
# folder. Targets that decode link quillmoor_stb_image.
set(QUILLMOOR_STB_INCLUDE_DIR "${PROJECT_SOURCE_DIR}/third_party/stb" CACHE PATH "Folder holding stb_image.h")
if(NOT EXISTS "${QUILLMOOR_STB_INCLUDE_DIR}/stb_image.h")
  message(FATAL_ERROR
    "QUILLMOOR_STB_INCLUDE_DIR '${QUILLMOOR_STB_INCLUDE_DIR}' holds no stb_image.h (the repository's copy is in third_party/stb/)")
endif()
add_library(quillmoor_stb_image INTERFACE)
target_include_directories(quillmoor_stb_image SYSTEM INTERFACE "${QUILLMOOR_STB_INCLUDE_DIR}")
