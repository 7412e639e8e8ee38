# The browser build: emcmake cmake -DPENGUIN_WEB_PREFIX=DIR (scripts/web.sh does it all).
# It offers the targets the desktop build finds through pkg-config and CMake packages,
# under the same names, so the engine's and game's lists stay as they are:
#   SDL2 and Bullet   built from Debian's sources by scripts/web.sh into PENGUIN_WEB_PREFIX
#   GLM, nlohmann-json, stb, tinygltf   Debian's headers through a folder of links (all
#                     of /usr/include would bring the desktop's C library headers in)
#   stb's and tinygltf's implementations compiled here (Debian's compiled libstb and
#                     libtinygltf are desktop libraries)
#   epoxy, EGL        nothing: emscripten's GLES 3.0 and EGL headers stand in
#   SQLite, Dear ImGui  nothing: the analytics and debugui modules' web/ stand-ins
set(PENGUIN_WEB_PREFIX "" CACHE PATH "Folder with SDL2 and Bullet built for the browser (scripts/web.sh)")
if(NOT EXISTS "${PENGUIN_WEB_PREFIX}/lib/libSDL2.a" OR NOT EXISTS "${PENGUIN_WEB_PREFIX}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "PENGUIN_WEB_PREFIX (${PENGUIN_WEB_PREFIX}) holds no SDL2 and Bullet for the browser; "
                      "build with: bash scripts/web.sh")
endif()
# Only the game is built for the browser.
set(PENGUIN_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(PENGUIN_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# The code throws (content parsing, number reading); emscripten's default drops exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# This clang reaches coroutines only through <experimental/coroutine> and warns at every use.
target_compile_options(penguin_warnings INTERFACE -Wno-deprecated-experimental-coroutine)

set(links ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${links})
foreach(name glm nlohmann stb tiny_gltf.h)
  if(NOT EXISTS /usr/include/${name})
    message(FATAL_ERROR "/usr/include/${name} is missing: bash scripts/install-deps.sh")
  endif()
  if(NOT EXISTS ${links}/${name})
    file(CREATE_LINK /usr/include/${name} ${links}/${name} SYMBOLIC)
  endif()
endforeach()

add_library(Threads::Threads INTERFACE IMPORTED)

add_library(penguin_web_headers INTERFACE)
target_include_directories(penguin_web_headers SYSTEM INTERFACE ${links})
add_library(nlohmann_json::nlohmann_json ALIAS penguin_web_headers)
add_library(glm::glm ALIAS penguin_web_headers)

add_library(penguin_web_stb STATIC ${PROJECT_SOURCE_DIR}/cmake/web/StbImplementations.c)
target_include_directories(penguin_web_stb SYSTEM PUBLIC ${links}/stb)
add_library(PkgConfig::STB ALIAS penguin_web_stb)

add_library(penguin_web_tinygltf STATIC ${PROJECT_SOURCE_DIR}/cmake/web/TinyGltfImplementation.cpp)
target_link_libraries(penguin_web_tinygltf PUBLIC penguin_web_headers penguin_web_stb)
add_library(PkgConfig::TINYGLTF ALIAS penguin_web_tinygltf)

# Plain -I, ahead of the old SDL headers that emscripten puts on the system path.
add_library(penguin_web_sdl2 INTERFACE)
target_include_directories(penguin_web_sdl2 BEFORE INTERFACE ${PENGUIN_WEB_PREFIX}/include/SDL2)
target_link_libraries(penguin_web_sdl2 INTERFACE ${PENGUIN_WEB_PREFIX}/lib/libSDL2.a)
# SDL's sound and callbacks use two helpers of emscripten's JS library that are only
# linked in on request (see cmake/web/library.js).
target_link_options(penguin_web_sdl2 INTERFACE "SHELL:--js-library ${PROJECT_SOURCE_DIR}/cmake/web/library.js"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=penguin_sdl2_helpers)
add_library(PkgConfig::SDL2 ALIAS penguin_web_sdl2)

add_library(penguin_web_bullet INTERFACE)
target_include_directories(penguin_web_bullet SYSTEM INTERFACE ${PENGUIN_WEB_PREFIX}/include/bullet)
target_link_libraries(penguin_web_bullet INTERFACE ${PENGUIN_WEB_PREFIX}/lib/libBulletDynamics.a
  ${PENGUIN_WEB_PREFIX}/lib/libBulletCollision.a ${PENGUIN_WEB_PREFIX}/lib/libLinearMath.a)
add_library(PkgConfig::BULLET ALIAS penguin_web_bullet)

add_library(penguin_web_gl INTERFACE)
add_library(PkgConfig::EPOXY ALIAS penguin_web_gl)
add_library(PkgConfig::EGL ALIAS penguin_web_gl)

# SQLite and Dear ImGui are not built for the browser: the analytics and debugui modules
# use their web/ stand-ins there (no analytics database, no developer panel).
add_library(penguin_web_none INTERFACE)
add_library(PkgConfig::SQLITE3 ALIAS penguin_web_none)
add_library(PkgConfig::IMGUI ALIAS penguin_web_none)
