target_sources(content PRIVATE
  targets/Pieces.cpp
  targets/TargetLibrary.cpp
)
