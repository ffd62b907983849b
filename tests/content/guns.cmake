splatfall_test(content_guns_tests LABEL content
  SOURCES guns/GunsTest.cpp
  LIBS content)
splatfall_test(content_guns_pictures_tests LABEL content
  SOURCES guns/GunPicturesTest.cpp
  LIBS content engine_gl)
