#include "content/UiNames.h"
#include "content/anim/ClipLibrary.h"
#include "content/panels/PanelClips.h"
#include "content/panels/PanelParts.h"
#include "content/panels/Panels.h"
#include "content/panels/UiKit.h"
#include "engine/core/Scene.h"
#include "engine/media/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiElement.h"
#include "game/flow/juicebar.h"
#include "game/flow/scoring.h"
#include "game/flow/xpindicator.h"

namespace content {

using namespace uikit;

namespace {

constexpr float kHudBottom = 290.0f;
constexpr float kBannerTop = 1770.0f;
constexpr glm::vec2 kBarCenter{500.0f, 142.0f};
constexpr glm::vec2 kBarSize{780.0f, 48.0f};

sf::Button& tapZone(sf::Scene& scene, const char* name, sf::SceneObject& panel, float centerX) {
  const float height = kBannerTop - kHudBottom;
  return element(scene, name, &panel, {centerX, kHudBottom + height * 0.5f}, {540.0f, height}).add<sf::Button>();
}

void levelBar(sf::Scene& scene, sf::SceneObject& panel, Panels& p) {
  // The day plate sits behind the corners' texts and the bar.
  auto& plate = element(scene, "hud plate", &panel, {540.0f, 100.0f}, {1040.0f, 176.0f});
  shape(plate, kWhite, kRadius, 0.35f);
  p.spacialimage = &plate;

  auto& bar = element(scene, ui::kLevelBar, &panel, kBarCenter, kBarSize);
  shape(bar, palette::kTextDark, kBarSize.y * 0.5f, 0.45f);
  auto& slider = bar.add<sf::Slider>(0.0f, 20.0f, 0.0f);
  slider.interactable = false;
  p.healthbar = &slider;
  p.healthbarObject = &bar;

  auto& icon = element(scene, "juice icon", &bar, {kBarSize.x + 40.0f, kBarSize.y * 0.5f}, {104.0f, 104.0f});
  shape(icon, palette::kAccent, 52.0f);
  p.juiceAnimator = &panelclips::animatorWith(icon.add<sf::Animator>(), "pop", panelclips::juicePop(), false);
  auto& glass = element(scene, "juice glass", &icon, {52.0f, 56.0f}, {44.0f, 56.0f});
  shape(glass, kWhite, 12.0f, 0.9f);
  auto& juiceLevel = element(scene, "juice level", &glass, {22.0f, 36.0f}, {36.0f, 30.0f});
  shape(juiceLevel, palette::kOrange, 9.0f);

  auto& special = element(scene, "special bar", &panel, kBarCenter, kBarSize);
  shape(special, kNight, kBarSize.y * 0.5f, 0.9f);
  auto& rim = element(scene, "special bar coin", &special, {kBarSize.x + 40.0f, kBarSize.y * 0.5f}, {104.0f, 104.0f});
  shape(rim, sf::rgb(0xE0A21E), 52.0f);
  coin(scene, "special bar coin face", &rim, {52.0f, 52.0f}, 80.0f);
  special.deactivate();
  p.spacialbar = &special;

  // The fill lives beside the frames, so it still shows progress over the special bar.
  auto& fillObj = element(scene, "level fill", &panel, kBarCenter, kBarSize - glm::vec2(12.0f));
  auto& fillImage = fillObj.add<sf::FillImage>(opaque(palette::kAccent));
  fillImage.cornerRadius = (kBarSize.y - 12.0f) * 0.5f;
  slider.setFill(fillObj);

  auto& level = label(scene, ui::kLevelLabel, &panel, {540.0f, 58.0f}, {560.0f, 90.0f}, "level 1", 60.0f, Ink::OnField);
  p.leveltext2 = &level;

  auto& jb = fillObj.add<game::juicebar>();
  jb.leveltext = &level;
  jb.juiceslider = &slider;
  jb.juice = p.juiceAnimator;
  p.juicebar = &jb;
}

void corners(sf::Scene& scene, sf::SceneObject& panel, Panels& p, sf::Label& scoreText) {
  auto& highCorner = element(scene, "scoring", &panel, {860.0f, 58.0f}, {380.0f, 90.0f});
  auto& high = label(scene, "high score", &highCorner, {190.0f, 45.0f}, {380.0f, 90.0f}, "high 0", 48.0f, Ink::OnField);
  high.align = sf::Label::Align::Right;
  auto& sc = highCorner.add<game::scoring>();
  sc.highscore = &high;
  // Kept current while the HUD runs, it shows the level's final score in the juice box.
  sc.score = &scoreText;
  p.scoring = &highCorner;
  p.scoringComponent = &sc;
}

void xpMeter(sf::Scene& scene, sf::SceneObject& panel, Panels& p) {
  // Between the barrels, where a press holds the pace without blocking a gun.
  auto& meter = element(scene, ui::kXpMeter, &panel, {540.0f, 226.0f}, {420.0f, 84.0f});
  meter.get<sf::UiElement>()->receivesPointer = true;
  shape(meter, kWhite, 42.0f, 0.88f);
  auto& multiplier = label(scene, "xp multiplier", &meter, {66.0f, 42.0f}, {110.0f, 84.0f}, "x1", 56.0f, Ink::OnField);
  multiplier.color = {0.9f, 1.0f, 0.0f, 1.0f};
  auto& track = element(scene, "xp track", &meter, {260.0f, 42.0f}, {280.0f, 34.0f});
  shape(track, palette::kTextDark, 17.0f, 0.18f);
  auto& bar = element(scene, "xp fill", &meter, {260.0f, 42.0f}, {280.0f, 34.0f});
  auto& fillImage = bar.add<sf::FillImage>(glm::vec4(0.9f, 1.0f, 0.0f, 1.0f));
  fillImage.cornerRadius = 17.0f;
  fillImage.setFillAmount(0.0f);

  auto& scoreObj = element(scene, "score", &panel, {190.0f, 58.0f}, {320.0f, 90.0f});
  auto& scoreLabel = text(scoreObj, "0", 72.0f, Ink::OnField);
  scoreLabel.align = sf::Label::Align::Left;
  p.score = &scoreObj;

  auto& praise = label(scene, "compliment", &panel, {540.0f, 760.0f}, {1000.0f, 150.0f}, "", 104.0f, Ink::OnField);
  praise.effectColor = opaque(palette::kAccent);
  auto& comp = praise.object().add<sf::Animator>();
  addComplimentStates(comp);

  auto& xp = meter.add<game::xpindicator>();
  xp.XpBar = &fillImage;
  xp.xptext = &multiplier;
  xp.scoretext = &scoreLabel;
  xp.complement = &praise;
  xp.comp = &comp;
  p.xpbar = &meter;
  p.xpindicator = &xp;
}

}  // namespace

void buildGameplayPanel(sf::Scene& scene, Panels& p) {
  auto& panel = panelRoot(scene, ui::kGameplayCanvas, false);
  p.gameplayCanvas = &panel;
  p.tapLeft = &tapZone(scene, ui::kTapLeft, panel, 270.0f);
  p.tapRight = &tapZone(scene, ui::kTapRight, panel, 810.0f);
  levelBar(scene, panel, p);
  xpMeter(scene, panel, p);
}

void buildScoreCorner(sf::Scene& scene, Panels& p, sf::Label& finalScore) {
  corners(scene, *p.gameplayCanvas, p, finalScore);
}

}  // namespace content
