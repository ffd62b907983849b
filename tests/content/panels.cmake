splatfall_test(content_panels_tests LABEL content
  SOURCES panels/PanelsTest.cpp
  LIBS content)
splatfall_test(content_panels_pictures_tests LABEL content
  SOURCES panels/PanelPicturesTest.cpp
  LIBS content engine_gl)
