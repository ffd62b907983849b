target_sources(game PRIVATE ads/MyAdsManager.cpp)
