target_sources(game PRIVATE ui/togglescript.cpp ui/volumechnager.cpp ui/debugscript.cpp)
