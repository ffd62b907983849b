target_sources(game PRIVATE shooting/allgunmech.cpp shooting/scifimech.cpp shooting/vibration.cpp)
