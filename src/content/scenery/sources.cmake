target_sources(content PRIVATE
  scenery/NightSky.cpp
  scenery/Scenery.cpp
)
