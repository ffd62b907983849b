# The WebAssembly build's libraries: SDL2, SDL2_mixer, Bullet and SQLite built by scripts/web
# into SPLATFALL_WEB_PREFIX from Debian's source packages, with glm and stb headers copied beside
# them (and toml++'s). They take the names the native build gets from find_package and pkg-config, so the
# engine's and game's CMake files are the same for both builds.
set(SPLATFALL_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the WebAssembly libraries")
if(NOT SPLATFALL_WEB_PREFIX OR NOT EXISTS "${SPLATFALL_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "SPLATFALL_WEB_PREFIX must name the prefix scripts/web built; use scripts/web --build")
endif()
set(web_inc "${SPLATFALL_WEB_PREFIX}/include")
set(web_lib "${SPLATFALL_WEB_PREFIX}/lib")

function(splatfall_web_library name)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${L_LIBS}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}"
                                           INTERFACE_COMPILE_DEFINITIONS "${L_DEFINES}")
  # Their headers are not held to our warnings.
  set_target_properties(${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${L_INCLUDES}")
endfunction()

# By path: -lSDL2_mixer would make emcc fetch its own port.
splatfall_web_library(SDL2::SDL2 LIBS "${web_lib}/libSDL2.a" INCLUDES "${web_inc}/SDL2")
splatfall_web_library(PkgConfig::SDL2_MIXER LIBS "${web_lib}/libSDL2_mixer.a;${web_lib}/libSDL2.a"
                      INCLUDES "${web_inc}/SDL2")
splatfall_web_library(PkgConfig::BULLET
                      LIBS "${web_lib}/libBulletDynamics.a;${web_lib}/libBulletCollision.a;${web_lib}/libLinearMath.a"
                      INCLUDES "${web_inc}/bullet")
splatfall_web_library(PkgConfig::GLES)  # WebGL2 comes with emscripten's GL library
splatfall_web_library(SQLite::SQLite3 LIBS "${web_lib}/libsqlite3.a" INCLUDES "${web_inc}")
set(GLM_INCLUDE_DIR "${web_inc}")
set(STB_INCLUDE_DIR "${web_inc}/stb")
set(TOMLPLUSPLUS_INCLUDE_DIR "${web_inc}")

# libc++ 13 still calls the coroutine traits experimental; Compat.h bridges the names.
# Our code is compiled for size: the page downloads it, and the frame's heavy work is in the libraries.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -Oz)
add_link_options(-fexceptions)

# Build-time tools (the font atlas baker) are WebAssembly too and run under Node with the
# host's files; Node 20 runs emscripten 3.1.6's output only without its fetch.
find_program(NODE_EXECUTABLE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${NODE_EXECUTABLE};--no-experimental-fetch" CACHE STRING "" FORCE)
function(splatfall_web_host_tools)
  if(TARGET font_bake)
    target_link_options(font_bake PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL splatfall_web_host_tools)
