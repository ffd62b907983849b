target_sources(game PRIVATE
  effects/EffectSteps.cpp
  effects/explosion.cpp
  effects/fexplode.cpp
  effects/glassburst.cpp
  effects/brok_glash.cpp
  effects/bombblast.cpp
  effects/bomb.cpp
  effects/bombS.cpp
  effects/splatordestroy.cpp
  effects/confettidestroy.cpp
  effects/powedes.cpp
  effects/power_destroyer.cpp
  effects/confetistarter.cpp
  effects/safeeffect.cpp
  effects/soundforextra.cpp
)
