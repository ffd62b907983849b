splatfall_test(game_shop_tests LABEL game
  SOURCES shop/CoinsTest.cpp shop/ShopTest.cpp
  LIBS game content SQLite::SQLite3)
