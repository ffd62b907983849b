/*
 * Builds the in-game HUD: two tap zones, the level bar with its special-level twin, the XP meter,
 * the bonus timer and the tap hint. Each helper creates its objects under the panel, adds the game
 * component that drives them and hands it pointers to the labels and fills it updates. Whatever
 * other code needs is published in Panels. The score corner is a second step, because it needs a
 * label passed in from elsewhere and the panel built here.
 */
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
#include "game/flow/BonusTime.h"
#include "game/flow/juicebar.h"
#include "game/flow/scoring.h"
#include "game/flow/xpindicator.h"
#include "game/shop/CoinTally.h"
#include "game/ui/TapHint.h"

namespace content {

using namespace uikit;

namespace {

constexpr float kHudBottom = 290.0f;
constexpr float kBannerTop = 1770.0f;
constexpr glm::vec2 kBarCenter{500.0f, 142.0f};
constexpr glm::vec2 kBarSize{780.0f, 48.0f};

sf::Button& tapZone(sf::Scene& scene, const char* name, sf::SceneObject& panel, float centerX) {
  // The zones run from y = 290 to 1770, so they are 1480 high and centred at 1030. At 540 wide,
  // with centres at 270 and 810, they meet at x = 540 without overlap.
  const float height = kBannerTop - kHudBottom;
  return element(scene, name, &panel, {centerX, kHudBottom + height * 0.5f}, {540.0f, height}).add<sf::Button>();
}

// The special level's coins so far, where the score sits on other levels.
void coinTally(sf::Scene& scene, sf::SceneObject& special) {
  // Child positions count from the parent's corner. The bar's corner is at (110, 118), which puts
  // the pill at (150, 58), level with the score. As a child of the special bar it appears and
  // disappears with it.
  auto& pill = element(scene, "coin tally", &special, {40.0f, -60.0f}, {230.0f, 88.0f});
  shape(pill, kNight, 44.0f, 0.85f);
  coin(scene, "coin tally coin", &pill, {44.0f, 44.0f}, 64.0f);
  auto& amount = label(scene, "coin tally amount", &pill, {140.0f, 44.0f}, {150.0f, 88.0f}, "30", 60.0f, Ink::OnField);
  amount.color = opaque(palette::kGold);
  amount.align = sf::Label::Align::Left;
  pill.add<game::CoinTally>().amount = &amount;
}

void levelBar(sf::Scene& scene, sf::SceneObject& panel, Panels& p) {
  // The day plate sits behind the corners' texts and the bar, opaque enough that the empty bar
  // reads as a track and not as a smear over the barrels.
  auto& plate = element(scene, "hud plate", &panel, {540.0f, 100.0f}, {1040.0f, 176.0f});
  shape(plate, kWhite, kRadius, 0.86f);
  p.spacialimage = &plate;

  auto& bar = element(scene, ui::kLevelBar, &panel, kBarCenter, kBarSize);
  shape(bar, palette::kTextDark, kBarSize.y * 0.5f, 0.45f);
  auto& slider = bar.add<sf::Slider>(0.0f, 20.0f, 0.0f);
  // The slider only displays progress; the player cannot drag it.
  slider.interactable = false;
  p.healthbar = &slider;
  p.healthbarObject = &bar;

  // Centred 40 past the bar's right end, so the icon caps it and overlaps the end.
  auto& icon = element(scene, "juice icon", &bar, {kBarSize.x + 40.0f, kBarSize.y * 0.5f}, {104.0f, 104.0f});
  shape(icon, palette::kAccent, 52.0f);
  // Must be set before the juicebar component is wired below, which copies this pointer.
  p.juiceAnimator = &panelclips::animatorWith(icon.add<sf::Animator>(), "pop", panelclips::juicePop(), false);
  auto& glass = element(scene, "juice glass", &icon, {52.0f, 56.0f}, {44.0f, 56.0f});
  shape(glass, kWhite, 12.0f, 0.9f);
  auto& juiceLevel = element(scene, "juice level", &glass, {22.0f, 36.0f}, {36.0f, 30.0f});
  shape(juiceLevel, palette::kOrange, 9.0f);

  // Same centre and size as the level bar, so it covers that bar exactly once activated.
  auto& special = element(scene, "special bar", &panel, kBarCenter, kBarSize);
  shape(special, kNight, kBarSize.y * 0.5f, 0.9f);
  auto& rim = element(scene, "special bar coin", &special, {kBarSize.x + 40.0f, kBarSize.y * 0.5f}, {104.0f, 104.0f});
  shape(rim, sf::rgb(0xE0A21E), 52.0f);
  coin(scene, "special bar coin face", &rim, {52.0f, 52.0f}, 80.0f);
  coinTally(scene, special);
  special.deactivate();
  p.spacialbar = &special;

  // The fill lives beside the frames, so it still shows progress over the special bar.
  auto& fillObj = element(scene, "level fill", &panel, kBarCenter, kBarSize - glm::vec2(12.0f));
  auto& fillImage = fillObj.add<sf::FillImage>(opaque(palette::kAccent));
  // The fill is 12 smaller than the frame, leaving a margin of 6 all round. Half its height of 36
  // gives fully round ends.
  fillImage.cornerRadius = (kBarSize.y - 12.0f) * 0.5f;
  // The fill is not a child of the slider's bar, so it has to be linked by hand.
  slider.setFill(fillObj);

  auto& level = label(scene, ui::kLevelLabel, &panel, {540.0f, 58.0f}, {560.0f, 90.0f}, "level 1", 60.0f, Ink::OnField);
  p.leveltext2 = &level;

  auto& jb = fillObj.add<game::juicebar>();
  jb.leveltext = &level;
  jb.juiceslider = &slider;
  jb.juice = p.juiceAnimator;
  p.juicebar = &jb;
}

// Between the barrels under the XP meter: the 8 s of play left after the bar filled.
void bonusTime(sf::Scene& scene, sf::SceneObject& panel, Panels& p) {
  // The component goes on this holder and not on the bar, so the holder stays active while the bar
  // is switched off.
  auto& holder = scene.create("bonus time", &panel);
  auto& bar = element(scene, "bonus bar", &holder, {540.0f, 336.0f}, {430.0f, 96.0f});
  auto& look = shape(bar, palette::kTextDark, 48.0f, 0.88f);
  look.shadow = true;
  look.shadowColor = {0.0f, 0.0f, 0.0f, 0.25f};
  // Centred across the 430 wide bar and near its lower edge, under the title and the seconds.
  auto& drain = element(scene, "bonus fill", &bar, {215.0f, 80.0f}, {350.0f, 12.0f});
  auto& fillImage = drain.add<sf::FillImage>(opaque(palette::kGold));
  fillImage.cornerRadius = 6.0f;
  auto& title = label(scene, "bonus title", &bar, {170.0f, 42.0f}, {300.0f, 70.0f}, "BONUS TIME", 50.0f, Ink::OnField);
  title.color = opaque(palette::kGold);
  auto& seconds = label(scene, "bonus seconds", &bar, {368.0f, 42.0f}, {90.0f, 70.0f}, "8", 58.0f, Ink::OnField);
  bar.deactivate();
  auto& bonus = holder.add<game::BonusTime>();
  bonus.bar = &bar;
  bonus.fill = &fillImage;
  bonus.countdown = &seconds;
  p.bonusTime = &bonus;
}

// The one rule, on the first level: the halves of the field are the guns' triggers.
void tapHint(sf::Scene& scene, sf::SceneObject& panel, Panels& p) {
  auto& hint = scene.create("tap hint", &panel);
  for (int i = 0; i < 16; ++i) {
    // Sixteen dashes from y = 430 to 1630, each 44 long with gaps of 36, along the line where the
    // two tap zones meet.
    auto& dash = element(scene, "tap hint divider", &hint, {540.0f, 430.0f + static_cast<float>(i) * 80.0f},
                         {8.0f, 44.0f});
    shape(dash, kWhite, 4.0f, 0.55f);
  }
  auto& pill = element(scene, "tap hint card", &hint, {540.0f, 1560.0f}, {900.0f, 190.0f});
  shape(pill, palette::kTextDark, 60.0f, 0.78f);
  label(scene, "tap hint line 1", &pill, {450.0f, 62.0f}, {860.0f, 80.0f}, "tap the left or right half", 58.0f,
        Ink::OnField);
  label(scene, "tap hint line 2", &pill, {450.0f, 132.0f}, {860.0f, 80.0f}, "to fire that gun", 58.0f, Ink::OnField)
      .color = opaque(palette::kGold);
  hint.deactivate();
  // Sits on the panel, because the hint it controls starts deactivated.
  auto& th = panel.add<game::TapHint>();
  th.hint = &hint;
  p.tapHint = &th;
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
  // The meter covers y = 184 to 268 and the tap zones begin at 290, so a press on it never lands
  // on a gun's zone.
  meter.get<sf::UiElement>()->receivesPointer = true;
  shape(meter, kWhite, 42.0f, 0.88f);
  auto& multiplier = label(scene, "xp multiplier", &meter, {66.0f, 42.0f}, {110.0f, 84.0f}, "x1", 56.0f, Ink::OnField);
  multiplier.color = {0.9f, 1.0f, 0.0f, 1.0f};
  auto& track = element(scene, "xp track", &meter, {260.0f, 42.0f}, {280.0f, 34.0f});
  shape(track, palette::kTextDark, 17.0f, 0.18f);
  auto& bar = element(scene, "xp fill", &meter, {260.0f, 42.0f}, {280.0f, 34.0f});
  auto& fillImage = bar.add<sf::FillImage>(glm::vec4(0.9f, 1.0f, 0.0f, 1.0f));
  fillImage.cornerRadius = 17.0f;
  // Starts empty, in step with the "x1" beside it.
  fillImage.setFillAmount(0.0f);

  auto& scoreObj = element(scene, "score", &panel, {190.0f, 58.0f}, {320.0f, 90.0f});
  auto& scoreLabel = text(scoreObj, "0", 72.0f, Ink::OnField);
  scoreLabel.align = sf::Label::Align::Left;
  p.score = &scoreObj;

  // Created with no text, so nothing shows until a compliment is set.
  auto& praise = label(scene, "compliment", &panel, {540.0f, 760.0f}, {1000.0f, 150.0f}, "", 104.0f, Ink::OnField);
  praise.effectColor = opaque(palette::kAccent);
  auto& comp = praise.object().add<sf::Animator>();
  // The states are added before the component below receives the animator.
  addComplimentStates(comp);

  auto& xp = meter.add<game::xpindicator>();
  // The component updates labels outside its own object too: the score and the compliment are
  // children of the panel, not of the meter.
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
  // Published first, as buildScoreCorner later finds the panel through it.
  p.gameplayCanvas = &panel;
  p.tapLeft = &tapZone(scene, ui::kTapLeft, panel, 270.0f);
  p.tapRight = &tapZone(scene, ui::kTapRight, panel, 810.0f);
  levelBar(scene, panel, p);
  xpMeter(scene, panel, p);
  bonusTime(scene, panel, p);
  tapHint(scene, panel, p);
}

void buildScoreCorner(sf::Scene& scene, Panels& p, sf::Label& finalScore) {
  // Dereferences the panel pointer unchecked, so buildGameplayPanel must have run on the same
  // Panels before.
  corners(scene, *p.gameplayCanvas, p, finalScore);
}

}  // namespace content
