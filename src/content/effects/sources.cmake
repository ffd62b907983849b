target_sources(content PRIVATE
  effects/FadeOut.cpp
  effects/EffectTemplates.cpp
)
