splatfall_test(game_effects_tests LABEL game
  SOURCES effects/BurstTest.cpp effects/ShatterTest.cpp effects/BombTest.cpp effects/LifetimeTest.cpp
  LIBS game)
