splatfall_test(content_field_tests LABEL content
  SOURCES field/TargetsTest.cpp field/FieldTest.cpp field/FieldPicturesTest.cpp
  LIBS content engine_gfx)
