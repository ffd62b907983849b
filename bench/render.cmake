splatfall_bench(render_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_frame.cpp ${PROJECT_SOURCE_DIR}/tests/render/Showcase.cpp
  LIBS engine_gl content)
target_include_directories(render_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
