splatfall_test(game_lifecycle_tests LABEL game
  SOURCES lifecycle/EarningsSaveTest.cpp lifecycle/LifecycleTest.cpp
  LIBS app game SQLite::SQLite3
  ENVIRONMENT SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy)
