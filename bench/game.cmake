splatfall_bench(game_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_bench.cpp LIBS content game platform test_support PkgConfig::BULLET)
target_include_directories(game_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
# Not a Google Benchmark program: the memory floor a windowed run is compared with.
add_executable(bare_gl ${CMAKE_CURRENT_LIST_DIR}/bare_gl.cpp)
splatfall_warnings(bare_gl)
target_link_libraries(bare_gl PRIVATE SDL2::SDL2 PkgConfig::GLES)
