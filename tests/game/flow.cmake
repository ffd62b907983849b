splatfall_test(game_flow_tests LABEL game
  SOURCES flow/LevelupTest.cpp flow/UnlockbarTest.cpp flow/JuicebarTest.cpp flow/RainingMoneyLevelTest.cpp
  LIBS game content)
