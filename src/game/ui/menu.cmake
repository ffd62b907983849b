target_sources(game PRIVATE ui/uiScript.cpp)
