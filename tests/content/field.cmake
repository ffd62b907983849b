splatfall_test(content_field_tests LABEL content
  SOURCES field/TargetsTest.cpp field/FieldTest.cpp
  LIBS content)
splatfall_test(content_field_pictures_tests LABEL content
  SOURCES field/FieldPicturesTest.cpp
  LIBS content engine_gl)
