#pragma once
#include <string>
#include <string_view>

/// Names of the main scene's UI objects that the content, the autoplay and the tests find them
/// by. The texts are the objects' names as the scene shows them; compose the derived ones with
/// the functions below, never by hand.
namespace content::ui {

// Panel roots.
inline constexpr const char* kMenuCanvas = "menu canvas";
inline constexpr const char* kGameplayCanvas = "gameplay canvas";
inline constexpr const char* kShopCanvas = "shop canvas";
inline constexpr const char* kSettingsCanvas = "settings canvas";
inline constexpr const char* kStorePrompt = "storefade";
inline constexpr const char* kLosePanel = "faildmenu";
inline constexpr const char* kWinPanel = "levelupcanvas";
inline constexpr const char* kJuiceBox = "juicebox";
inline constexpr const char* kSpecialBox = "spacailup";

// Controls.
inline constexpr const char* kPlayButton = "play button";
inline constexpr const char* kShopButton = "shop button";
inline constexpr const char* kSettingsButton = "settings button";
inline constexpr const char* kQuitButton = "quit button";
inline constexpr const char* kTapLeft = "tap left";
inline constexpr const char* kTapRight = "tap right";
inline constexpr const char* kShopBackButton = "shop back button";
inline constexpr const char* kStoreShopButton = "store shop button";
inline constexpr const char* kStoreLaterButton = "store later button";
inline constexpr const char* kClaimButton = "claim button";
inline constexpr const char* kContinueButton = "continue button";
inline constexpr const char* kRetryButton = "retry button";

// Labels and meters.
inline constexpr const char* kWinCoinCount = "win coin count";
/// The HUD's level bar (the level flow's slider) and its level label.
inline constexpr const char* kLevelBar = "level bar";
inline constexpr const char* kLevelLabel = "level label";
/// The HUD's XP meter, which sets the score multiplier.
inline constexpr const char* kXpMeter = "xp meter";
/// "LEVEL N" on the menu.
inline constexpr const char* kMenuLevel = "menu level";
/// The store prompt's card, whose animator shows it.
inline constexpr const char* kStoreCard = "store card";

// Coin balances: a pill with a coin and an amount label.
inline constexpr const char* kMenuBalance = "menu balance";
inline constexpr const char* kShopBalance = "shop balance";
/// The amount label of a balance pill.
inline std::string amountOf(std::string_view balance) { return std::string(balance) + " amount"; }

// The shop's guns by key, in slot order: sci-fi, gold, pistol, water, candy.
inline constexpr const char* kScifi = "scifi";
inline constexpr const char* kGold = "gold";
inline constexpr const char* kPistol = "pistol";
inline constexpr const char* kWater = "water";
inline constexpr const char* kCandy = "candy";
/// The buy button of a gun.
inline std::string buyButton(std::string_view key) { return "buy " + std::string(key); }
/// The price tag over a gun's button; it goes when the gun is bought.
inline std::string priceTag(std::string_view key) { return std::string(key) + " price tag"; }
/// The price label on a gun's tag.
inline std::string priceLabel(std::string_view key) { return std::string(key) + " price"; }

}  // namespace content::ui
