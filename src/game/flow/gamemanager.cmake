target_sources(game PRIVATE flow/GameManager.cpp)
