splatfall_bench(save_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/save_store.cpp LIBS platform)
