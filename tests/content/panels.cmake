splatfall_test(content_panels_tests LABEL content
  SOURCES panels/PanelsTest.cpp panels/PanelPicturesTest.cpp
  LIBS content engine_gfx)
