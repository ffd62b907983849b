target_sources(game PRIVATE flow/xpindicator.cpp flow/scoring.cpp)
