target_sources(content PRIVATE audio/Synth.cpp audio/SoundLibrary.cpp)
