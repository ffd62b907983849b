target_sources(content PRIVATE anim/ClipLibrary.cpp)
