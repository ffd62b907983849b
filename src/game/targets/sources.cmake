target_sources(game PRIVATE
  targets/Spawning.cpp
  targets/randomspawn.cpp
  targets/creater2.cpp
  targets/creater1.cpp
  targets/Rainingmoney.cpp
  targets/powermover.cpp
  targets/SceneryDrift.cpp
  targets/birdmotion.cpp
  targets/cloudMotion.cpp
  targets/background.cpp
  targets/rotate.cpp
  targets/rotation.cpp
  targets/donut_trans.cpp
)
