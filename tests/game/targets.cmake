splatfall_test(game_targets_tests LABEL game
  SOURCES
    targets/SpawnClockTest.cpp
    targets/MainSpawnerTest.cpp
    targets/RainingmoneyTest.cpp
    targets/SelfTimedSpawnerTest.cpp
    targets/TargetMotionTest.cpp
    targets/SceneryDriftTest.cpp
  LIBS game)
