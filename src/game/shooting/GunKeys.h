#pragma once
#include <cstdint>

namespace sf {
class Button;
}

namespace game {

/// The guns' keys, as SDL keycodes.
inline constexpr std::int32_t kKeyA = 'a';
inline constexpr std::int32_t kKeyL = 'l';
inline constexpr std::int32_t kKeySpace = ' ';
inline constexpr std::int32_t kKeyLeft = 0x40000050;
inline constexpr std::int32_t kKeyRight = 0x4000004F;

/// Puts the keys on the two guns' tap controls, so a key press is a tap on them: A or Left
/// clicks the left gun's control, L or Right the right one's, Space both (while each is live).
void bindGunKeys(sf::Button& leftGun, sf::Button& rightGun);

}  // namespace game
