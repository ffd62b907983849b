# SDL2: the game's key codes are checked against SDL's.
splatfall_test(game_shooting_tests LABEL game
  SOURCES shooting/ShotTest.cpp shooting/PaceTest.cpp shooting/DifferencesTest.cpp shooting/GunSwapTest.cpp
  LIBS game content SDL2::SDL2)
