target_sources(content PRIVATE
  field/Field.cpp
)
