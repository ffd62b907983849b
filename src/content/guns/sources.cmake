target_sources(content PRIVATE
  guns/GunModels.cpp
  guns/GunKit.cpp
  guns/MuzzleFlash.cpp
  guns/TapLock.cpp
  guns/Guns.cpp
)
