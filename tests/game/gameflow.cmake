splatfall_test(game_gameflow_tests LABEL game
  SOURCES gameflow/GameManagerTest.cpp gameflow/LevelRoadTest.cpp
  LIBS game content)
