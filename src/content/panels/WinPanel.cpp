/*
 * Builds the two level-complete boxes and the win panel below them out of the UiKit parts. Each
 * builder starts from a hidden panel root, adds children to it and stores in the caller's Panels
 * the objects and components that are needed after the build. unlockCard hangs one display item
 * per unlockable fruit on a shared holder, then hands their bars and counters to the unlockbar
 * component. Child positions count from the parent's top-left corner, so a change to a parent's
 * size calls for a fresh look at its children's numbers.
 */
#include <string>

#include "content/UiNames.h"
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
#include "game/flow/unlockbar.h"
#include "game/shop/coincollection.h"

namespace content {

using namespace uikit;

namespace {

// The children of an unlock item are laid out by hand for this size: the title, 620 wide and
// centred at 540, runs from 230 to 850 and so ends 30 short of the right edge.
constexpr glm::vec2 kUnlockSize{880.0f, 300.0f};

// One fruit-unlock display item: the fruit, what it is, and (for the bar fruits) its bar.
struct UnlockItem {
  // Inactive once built.
  sf::SceneObject* item = nullptr;
  // Null, like `counter`, for an item made without counter text.
  sf::FillImage* bar = nullptr;
  sf::Label* counter = nullptr;
};

// Builds the item over the whole holder, so all items lie on the same spot. `counterText` chooses
// the lower half: text gives a track, a bar and a counter, while null gives a fixed hint that
// names grapes, which suits only the fruit that comes before them.
UnlockItem unlockItem(sf::Scene& scene, sf::SceneObject& holder, const char* name, glm::vec3 color, const char* title,
                      const char* counterText) {
  UnlockItem u;
  auto& item = fill(scene, name, &holder);
  shape(item, kCream, kRadius);
  auto& fruit = element(scene, std::string(name) + " fruit", &item, {120.0f, 160.0f}, {150.0f, 150.0f});
  shape(fruit, color, 75.0f);
  // A child of the fruit, so its position counts within the 150 by 150 disc: (52, 48) is up and
  // left of the centre at (75, 75).
  auto& shine = element(scene, std::string(name) + " shine", &fruit, {52.0f, 48.0f}, {40.0f, 30.0f});
  shape(shine, kWhite, 15.0f, 0.55f);
  auto& leaf = element(scene, std::string(name) + " leaf", &item, {150.0f, 78.0f}, {56.0f, 30.0f});
  shape(leaf, palette::kLeaf, 15.0f);
  label(scene, std::string(name) + " title", &item, {540.0f, 80.0f}, {620.0f, 70.0f}, title, 44.0f);
  if (counterText) {
    auto& track = element(scene, std::string(name) + " track", &item, {540.0f, 165.0f}, {580.0f, 52.0f});
    shape(track, palette::kTextDark, 26.0f, 0.15f);
    // The bar has the track's exact centre and size, so a full bar covers the track. The corner
    // radius of 26 is half the height of 52, which rounds both ends fully.
    auto& barObj = element(scene, std::string(name) + " bar", &item, {540.0f, 165.0f}, {580.0f, 52.0f});
    u.bar = &barObj.add<sf::FillImage>(opaque(color));
    u.bar->cornerRadius = 26.0f;
    // Starts empty, in step with the zero in the counter text passed in.
    u.bar->setFillAmount(0.0f);
    u.counter = &label(scene, std::string(name) + " counter", &item, {540.0f, 240.0f}, {580.0f, 60.0f}, counterText,
                       42.0f);
  } else {
    label(scene, std::string(name) + " hint", &item, {540.0f, 170.0f}, {620.0f, 60.0f}, "win to unlock grapes", 40.0f)
        .color = opaque(sf::rgb(0x6B6B80));
  }
  // Hidden only after its children are in place; whoever shows the item later brings up the
  // complete set.
  item.deactivate();
  u.item = &item;
  return u;
}

// The holder is centred on the 960 wide card and covers 210 to 510 of its height, between the coin
// row and the claim button, whose top is at 620.
void unlockCard(sf::Scene& scene, sf::SceneObject& card, Panels& p) {
  auto& holder = element(scene, "unlockfillbargraphic", &card, {480.0f, 360.0f}, kUnlockSize);
  shape(holder, kCream, kRadius);
  // Seen when no item is up: on the special level and once every fruit is unlocked.
  label(scene, "unlock rest", &holder, {440.0f, 150.0f}, {800.0f, 80.0f}, "keep splatting!", 64.0f);
  const UnlockItem orange = unlockItem(scene, holder, "orange", palette::kOrange, "NEW FRUIT: ORANGE", nullptr);
  const UnlockItem grapes = unlockItem(scene, holder, "grapes", palette::kGrapes, "UNLOCKING GRAPES", "(0/5)");
  const UnlockItem pine = unlockItem(scene, holder, "pineapple", palette::kPineapple, "UNLOCKING PINEAPPLE", "(0/10)");
  const UnlockItem guava = unlockItem(scene, holder, "guava", palette::kGuava, "UNLOCKING GUAVA", "(0/10)");
  const UnlockItem papaya = unlockItem(scene, holder, "papaya", palette::kPapaya, "UNLOCKING PAPAYA", "(0/10)");

  // The component gets the bars and counters of the four bar fruits, but only three of the items.
  // The orange and grapes items are reachable through Panels alone, so both sets of assignments
  // are needed.
  auto& bars = holder.add<game::unlockbar>();
  bars.fill = grapes.bar;
  bars.fillpine = pine.bar;
  bars.fillguava = guava.bar;
  bars.fillpapaya = papaya.bar;
  bars.counter = grapes.counter;
  bars.counterpine = pine.counter;
  bars.counterguava = guava.counter;
  bars.counterpapaya = papaya.counter;
  bars.pineapple = pine.item;
  bars.guava = guava.item;
  bars.papaya = papaya.item;

  p.unlockfillbargraphic = &holder;
  p.unlockbar = &bars;
  p.orange = orange.item;
  p.grapes = grapes.item;
  p.pineapple = pine.item;
  p.guava = guava.item;
  p.papaya = papaya.item;
}

}  // namespace

// Returns the score label because Panels is given only the two boxes; the caller has to keep the
// reference to be able to write the score.
sf::Label& buildLevelCompleteBoxes(sf::Scene& scene, Panels& p) {
  auto& box = panelRoot(scene, ui::kJuiceBox, false);
  label(scene, "juicebox title", &box, {540.0f, 330.0f}, {1040.0f, 140.0f}, "LEVEL COMPLETE!", 110.0f, Ink::OnField);
  auto& straw = element(scene, "juicebox straw", &box, {610.0f, 450.0f}, {22.0f, 130.0f});
  shape(straw, palette::kApple, 11.0f);
  auto& glass = element(scene, "juicebox glass", &box, {540.0f, 570.0f}, {220.0f, 270.0f});
  shape(glass, kWhite, 44.0f, 0.9f);
  // Positions here count within the 220 by 270 glass. The juice spans 70 to 250 in height, and the
  // foam, from 65 to 91, overlaps its top edge so that no gap shows between them.
  auto& juice = element(scene, "juicebox juice", &glass, {110.0f, 160.0f}, {184.0f, 180.0f});
  shape(juice, palette::kOrange, 34.0f);
  auto& foam = element(scene, "juicebox foam", &glass, {110.0f, 78.0f}, {184.0f, 26.0f});
  shape(foam, palette::kOrangeInside, 13.0f);
  label(scene, "juicebox score caption", &box, {540.0f, 742.0f}, {600.0f, 60.0f}, "score", 50.0f, Ink::OnField);
  auto& finalScore = label(scene, "juicebox score", &box, {540.0f, 805.0f}, {600.0f, 80.0f}, "0", 76.0f, Ink::OnField);
  // Set after label(), so that gold replaces the colour that came with the ink.
  finalScore.color = opaque(palette::kGold);
  p.juicebox = &box;

  auto& special = panelRoot(scene, ui::kSpecialBox, false);
  auto& jackpot = label(scene, "spacailup title", &special, {540.0f, 330.0f}, {1040.0f, 150.0f}, "JACKPOT!", 150.0f,
                        Ink::OnField);
  jackpot.color = opaque(palette::kGold);
  // A pyramid of three, two and one. The coins are 120 across but 110 apart, so neighbours overlap
  // by 10.
  const glm::vec2 pile[] = {{430, 700}, {540, 700}, {650, 700}, {485, 610}, {595, 610}, {540, 520}};
  int n = 0;
  for (const glm::vec2 at : pile) coin(scene, "spacailup coin " + std::to_string(n++), &special, at, 120.0f);
  label(scene, "spacailup caption", &special, {540.0f, 800.0f}, {1000.0f, 70.0f}, "the money rain is over", 54.0f,
        Ink::OnField);
  p.spacailup = &special;
  return finalScore;
}

// Expects to share the screen with a level-complete box: the card's top edge is at 1300 - 440 =
// 860, just under the score label, which ends at 845.
void buildWinPanel(sf::Scene& scene, Panels& p) {
  auto& panel = panelRoot(scene, ui::kWinPanel, false);
  // Alpha 0 leaves the view undimmed, while the backdrop still swallows taps meant for what lies
  // behind.
  backdrop(scene, panel, 0.0f);
  // The qualifier is needed: the new variable is also called `card` and would hide the function in
  // its own initialiser.
  auto& card = uikit::card(scene, "win card", &panel, {540.0f, 1300.0f}, {960.0f, 880.0f});

  coin(scene, "win coin", &card, {300.0f, 100.0f}, 100.0f);
  auto& count = label(scene, ui::kWinCoinCount, &card, {530.0f, 100.0f}, {320.0f, 110.0f}, "0", 88.0f);
  // Left alignment pins the first digit at 530 - 160 = 370, next to the coin that ends at 350, so
  // a longer number grows away from the coin.
  count.align = sf::Label::Align::Left;
  auto& award = label(scene, "win award", &card, {800.0f, 100.0f}, {240.0f, 100.0f}, "+30", 68.0f, Ink::OnColor);
  award.color = opaque(palette::kAccent);

  auto& coins = fill(scene, "bunchcoin", &card);
  const glm::vec2 burst[] = {{210, 60}, {235, 150}, {380, 45}, {395, 160}, {160, 105}};
  int n = 0;
  for (const glm::vec2 at : burst) {
    // Even numbers give the larger coins: 0, 2 and 4 are 56 across, 1 and 3 are 44.
    auto& c = coin(scene, "bunchcoin " + std::to_string(n), &coins, at, n % 2 == 0 ? 56.0f : 44.0f);
    panelclips::animatorWith(c.add<sf::Animator>(), "twinkle", panelclips::twinkle(), false).play("twinkle");
    ++n;
  }
  // Hidden as a group, after the coins have their animators, so one activation of "bunchcoin"
  // brings up the whole burst.
  coins.deactivate();
  p.bunchcoin = &coins;

  unlockCard(scene, card, p);
  p.claimButton = &button(scene, ui::kClaimButton, &card, {480.0f, 720.0f}, {620.0f, 200.0f}, "CLAIM", 96.0f);

  auto& cc = panel.add<game::coincollection>();
  cc.coincountertext = &count;
  cc.coinIncrtext = &award;
  p.coincollection = &cc;
  p.levelupcanvas = &panel;
}

}  // namespace content
