# Every source folder <layer>/<name> is one library target, <layer>_<name>, declared by one
# line in <layer>/CMakeLists.txt:
#
#   penguin_module(<layer> <name> [MODULES name...] [DEPS target...] [PRIVATE_DEPS target...])
#
#   MODULES       modules of the same layer this one uses (short names). A named module whose
#                 folder does not exist yet is left out, so lines can be written before the
#                 folders appear and in any order.
#   DEPS          other targets whose headers this module's headers include (public).
#   PRIVATE_DEPS  libraries only this module's sources see (Bullet, SDL2, epoxy, EGL, ...).
#
# Sources are <folder>/*.cpp and <folder>/detail/*.cpp (detail/ holds a module's internal
# headers), and in the browser build also <folder>/web/*.cpp. A line whose folder does not
# exist declares nothing; a folder without sources gives an interface target.
# penguin_layer(<layer>) ends the list: it links the modules to each other, makes the
# target <layer> (the whole layer) and fails on a folder without a line.

function(penguin_module layer name)
  cmake_parse_arguments(PM "" "" "MODULES;DEPS;PRIVATE_DEPS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY PENGUIN_${layer}_KNOWN ${name})
  set(folder ${PROJECT_SOURCE_DIR}/${layer}/${name})
  if(NOT IS_DIRECTORY ${folder})
    return()
  endif()
  set(target ${layer}_${name})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/detail/*.cpp)
  # A module's web/ folder holds the browser build's own sources (emscripten only).
  if(EMSCRIPTEN)
    file(GLOB web_sources CONFIGURE_DEPENDS ${folder}/web/*.cpp)
    list(APPEND sources ${web_sources})
  endif()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC penguin_${layer}_includes ${PM_DEPS}
      PRIVATE ${PM_PRIVATE_DEPS} penguin_warnings)
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE penguin_${layer}_includes ${PM_DEPS})
  endif()
  set_property(TARGET ${target} PROPERTY PENGUIN_MODULES ${PM_MODULES})
  set_property(GLOBAL APPEND PROPERTY PENGUIN_${layer}_DECLARED ${name})
endfunction()

function(penguin_layer layer)
  get_property(known GLOBAL PROPERTY PENGUIN_${layer}_KNOWN)
  get_property(declared GLOBAL PROPERTY PENGUIN_${layer}_DECLARED)
  # A new folder re-runs the configuration; one without a line is an error, not a silent skip.
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/${layer}
       CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${layer}/*)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${layer}/${entry} AND NOT entry IN_LIST known)
      message(FATAL_ERROR "${layer}/${entry}/ has no penguin_module line in ${layer}/CMakeLists.txt")
    endif()
  endforeach()
  set(all)
  foreach(name ${declared})
    set(target ${layer}_${name})
    get_property(uses TARGET ${target} PROPERTY PENGUIN_MODULES)
    foreach(use ${uses})
      if(NOT use IN_LIST known)
        message(FATAL_ERROR "${target} uses ${layer} module '${use}', which has no line")
      endif()
      if(use IN_LIST declared)
        get_target_property(kind ${target} TYPE)
        if(kind STREQUAL "INTERFACE_LIBRARY")
          target_link_libraries(${target} INTERFACE ${layer}_${use})
        else()
          target_link_libraries(${target} PUBLIC ${layer}_${use})
        endif()
      endif()
    endforeach()
    list(APPEND all ${target})
  endforeach()
  add_library(${layer} INTERFACE)
  target_link_libraries(${layer} INTERFACE ${all})
  set_property(GLOBAL PROPERTY PENGUIN_${layer}_TARGETS ${all})
endfunction()
