# Installs the game into a fresh prefix and plays a short headless run from there,
# in a working folder outside the source tree. Run by CTest:
#   cmake -DBUILD_DIR=... -DPREFIX=... -P InstalledGameRuns.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --component game
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${installed})")
endif()
foreach(path bin/penguin-race share/penguin-race/content/shaders/Standard.glsl)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "the install lacks ${path}")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/penguin-race --headless --frames 30 --size 90 160
                        --preferences ${PREFIX}/preferences.json --screenshot ${PREFIX}/last.png
                WORKING_DIRECTORY ${PREFIX}
                RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT ran EQUAL 0 OR err MATCHES "error" OR NOT EXISTS ${PREFIX}/last.png)
  message(FATAL_ERROR "the installed game failed (${ran}):\n${out}\n${err}")
endif()
