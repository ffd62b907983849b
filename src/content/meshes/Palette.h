/*
 * Holds the shared colours as compile-time constants, so meshes, materials and HUD panels draw on
 * one set of values. Several serve more than one place, so an edit here can reach further than the
 * name suggests.
 */
#pragma once
#include <glm/vec3.hpp>

#include "engine/render/Material.h"

namespace content::palette {

inline constexpr glm::vec3 kApple = sf::rgb(0xE8332F);
inline constexpr glm::vec3 kAppleInside = sf::rgb(0xFFF1C9);
inline constexpr glm::vec3 kLemon = sf::rgb(0xFFD93B);
inline constexpr glm::vec3 kLemonInside = sf::rgb(0xFFF3A0);
inline constexpr glm::vec3 kOrange = sf::rgb(0xFF8A1F);
inline constexpr glm::vec3 kOrangeInside = sf::rgb(0xFFB347);
inline constexpr glm::vec3 kGrapes = sf::rgb(0x7B3FA0);
inline constexpr glm::vec3 kGrapesInside = sf::rgb(0xB9E08A);
inline constexpr glm::vec3 kPineapple = sf::rgb(0xF2C230);
inline constexpr glm::vec3 kPineappleInside = sf::rgb(0xFFE680);
inline constexpr glm::vec3 kCrown = sf::rgb(0x3FA34D);
// Also blended at 55 percent into the top of the papaya.
inline constexpr glm::vec3 kGuava = sf::rgb(0x9BCB5A);
inline constexpr glm::vec3 kGuavaInside = sf::rgb(0xFF7F8F);
inline constexpr glm::vec3 kPapaya = sf::rgb(0xFF9F43);
inline constexpr glm::vec3 kPapayaInside = sf::rgb(0xFF7A33);
inline constexpr glm::vec3 kLeaf = sf::rgb(0x4CB848);
inline constexpr glm::vec3 kStem = sf::rgb(0x6B4423);
inline constexpr glm::vec3 kWood = sf::rgb(0xA0642D);
inline constexpr glm::vec3 kWoodDark = sf::rgb(0x7E4A1E);
inline constexpr glm::vec3 kIron = sf::rgb(0x3B3B46);
// Colours the coin mesh as well as HUD texts and the bonus bar's fill.
inline constexpr glm::vec3 kGold = sf::rgb(0xFFC93C);
inline constexpr glm::vec3 kBomb = sf::rgb(0x24242C);
inline constexpr glm::vec3 kFuseGlow = sf::rgb(0xFF3B30);
// Reaches the ice block through its material; the mesh itself is painted white.
inline constexpr glm::vec3 kIce = sf::rgb(0x9FE8FF);
inline constexpr glm::vec3 kGlass = sf::rgb(0xCFEFFF);
inline constexpr glm::vec3 kHill = sf::rgb(0x7CCF6B);
inline constexpr glm::vec3 kHillDark = sf::rgb(0x5BB35A);
inline constexpr glm::vec3 kAccent = sf::rgb(0xFF7A1A);
// Besides its use for text, it backs the level bar, the XP track, the bonus bar and the hint card.
inline constexpr glm::vec3 kTextDark = sf::rgb(0x2B2B3A);

}  // namespace content::palette
