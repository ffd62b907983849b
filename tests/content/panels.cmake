splatfall_test(content_panels_tests LABEL content
  SOURCES panels/PanelsTest.cpp panels/PanelPicturesTest.cpp
  LIBS content engine_gfx
  # Mesa's drivers leak a little when they unload (as for the render tests).
  ENVIRONMENT ASAN_OPTIONS=detect_leaks=0)
