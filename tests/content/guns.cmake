splatfall_test(content_guns_tests LABEL content
  SOURCES guns/GunsTest.cpp guns/GunPicturesTest.cpp
  LIBS content engine_gfx)
