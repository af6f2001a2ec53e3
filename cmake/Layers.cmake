# A layer is an object library made of every .cpp under its directories.
# Object libraries keep each component's self-registration in the final link,
# which a static archive would drop.
function(citygame_layer name)
  cmake_parse_arguments(LAYER "" "" "DIRECTORIES;EXCLUDE;USES;LIBRARIES" ${ARGN})
  set(sources "")
  foreach(dir ${LAYER_DIRECTORIES})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(skip ${LAYER_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${skip})
  endforeach()
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wpedantic)
  target_link_libraries(${name} PUBLIC ${LAYER_USES} ${LAYER_LIBRARIES})
endfunction()

# Object files are not passed on transitively: link every layer directly.
function(citygame_use_layers target)
  foreach(layer ${ARGN})
    target_link_libraries(${target} PRIVATE ${layer})
  endforeach()
endfunction()
