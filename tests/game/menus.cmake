splatfall_test(game_menus_tests LABEL game
  SOURCES menus/MenuTest.cpp menus/AdsTest.cpp
  LIBS game content SQLite::SQLite3)
