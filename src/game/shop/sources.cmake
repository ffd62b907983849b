target_sources(game PRIVATE shop/coincollection.cpp shop/menucoincounter.cpp shop/shopmechanism.cpp shop/buygun.cpp)
