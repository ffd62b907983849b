splatfall_test(game_meter_tests LABEL game
  SOURCES meter/XpMeterTest.cpp meter/GunFeedbackTest.cpp meter/SettingsTest.cpp
  LIBS game)
