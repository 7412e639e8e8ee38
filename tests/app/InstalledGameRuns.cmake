# Installs the game into a fresh prefix and plays a short headless run from there,
# in a working folder outside the source tree; then takes a shader out of the prefix
# and checks that the game names the prefix's copy as missing: it reads the content
# installed next to it, not the source tree's. Run by CTest:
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

# The same run without the installed Standard shader: the game must report the prefix's
# file, which it would not if it read the source tree's content.
set(shader ${PREFIX}/share/penguin-race/content/shaders/Standard.glsl)
file(REMOVE ${shader})
execute_process(COMMAND ${PREFIX}/bin/penguin-race --headless --frames 2 --size 90 160
                        --preferences ${PREFIX}/preferences.json
                WORKING_DIRECTORY ${PREFIX}
                RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${out}${err}" "${shader}" named)
if(named EQUAL -1)
  message(FATAL_ERROR "the installed game did not read its own content (no word of ${shader}):\n${out}\n${err}")
endif()
