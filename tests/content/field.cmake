splatfall_test(content_field_tests LABEL content
  SOURCES field/TargetsTest.cpp field/FieldTest.cpp field/FieldPicturesTest.cpp
  LIBS content engine_gfx
  # Mesa's drivers leak a little when they unload (as for the render tests).
  ENVIRONMENT ASAN_OPTIONS=detect_leaks=0)
