splatfall_test(content_main_tests LABEL content
  SOURCES main/MainSceneTest.cpp
  LIBS content)
