splatfall_test(game_save_tests LABEL game
  SOURCES save/SaveLoadTest.cpp
  LIBS game content SQLite::SQLite3)
