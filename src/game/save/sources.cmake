target_sources(game PRIVATE save/SaveTransaction.cpp save/SaveLoad.cpp save/EarningsSave.cpp)
