target_sources(game PRIVATE shop/gunchanger.cpp shop/gunreappear.cpp shop/othergun.cpp shop/itselfgun.cpp)
