splatfall_test(game_lifecycle_tests LABEL game
  SOURCES lifecycle/EarningsSaveTest.cpp lifecycle/LifecycleTest.cpp
  LIBS app game SQLite::SQLite3
  # Mesa's drivers leak a little when they unload (as for the render tests).
  ENVIRONMENT SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0)
