target_sources(game PRIVATE shooting/ShootingController.cpp shooting/controller1.cpp shooting/controller2.cpp
  shooting/GunKeys.cpp)
