target_sources(game PRIVATE
  flow/juicebar.cpp
  flow/levelup.cpp
  flow/spacialmechanism.cpp
  flow/unlockbar.cpp
  flow/weather.cpp
)
