splatfall_test(content_main_tests LABEL content
  SOURCES main/MainSceneTest.cpp
  LIBS content)
splatfall_test(content_pictures_tests LABEL content
  SOURCES main/ScenePicturesTest.cpp
  LIBS content engine_gl)
