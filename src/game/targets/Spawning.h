#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"

namespace sf {
class Component;
class SceneObject;
}  // namespace sf

namespace game {

/// One of the first `count` entries of `templates`, drawn from [0, count) (a count of 0 or
/// less gives the first entry). A count past the end is held to the array's size; an empty
/// array or an empty entry gives nullptr, and the caller skips the copy. The first such case
/// of a `warned` flag is logged as one line naming `what`; with `reportLow`, counts below 1
/// are reported too.
[[nodiscard]] const sf::Template* drawTemplate(sf::Component& owner, const std::vector<const sf::Template*>& templates,
                                               std::int32_t count, std::string_view what, bool& warned,
                                               bool reportLow = false);

/// A copy of `tpl` as a child of the owner's object, moved to the world position of `pos`, and
/// listed in the scene's `LiveTargets`.
sf::SceneObject& spawnCopy(sf::Component& owner, const sf::Template& tpl, const sf::SceneObject* pos);

}  // namespace game
