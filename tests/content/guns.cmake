splatfall_test(content_guns_tests LABEL content
  SOURCES guns/GunsTest.cpp guns/GunPicturesTest.cpp
  LIBS content engine_gfx
  # Mesa's drivers leak a little when they unload (as for the render tests).
  ENVIRONMENT ASAN_OPTIONS=detect_leaks=0)
