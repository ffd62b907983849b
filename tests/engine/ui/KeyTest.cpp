/*
 * Sends key presses through the engine's input queue and checks which buttons are clicked and in
 * what order. Buttons write their name to the fixture's journal when clicked. A key bound with
 * KeyReach::All clicks each live button that has it, while among the buttons bound without it only
 * the topmost one answers.
 */
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Scene.h"

namespace {

using sf::Button;
using sf::KeyReach;
using sftest::Journal;
using sftest::UiFixture;

// SDL keycodes.
constexpr std::int32_t kA = 'a';
constexpr std::int32_t kL = 'l';
constexpr std::int32_t kSpace = ' ';
// SDL forms the codes of keys without a character from the scancode, here 0x50, with bit 30 set.
constexpr std::int32_t kLeft = 0x40000050;

// Clears the journal first, so the result holds only the clicks of this one frame.
Journal press(UiFixture& f, std::int32_t key) {
  f.journal.clear();
  f.engine.input().queueKey({key});
  f.frame();
  return f.journal;
}

TEST(UiKeys, AButtonAnswersEachOfItsKeysAndOnlyThose) {
  UiFixture f;
  auto& left = f.button("left", {200, 1700}, {300, 300});
  UiFixture::part<Button>(left).addKey(kA);
  UiFixture::part<Button>(left).addKey(kLeft);

  EXPECT_EQ(press(f, kA), (Journal{"left"}));
  EXPECT_EQ(press(f, kLeft), (Journal{"left"}));
  EXPECT_EQ(press(f, kL), Journal{});
  EXPECT_EQ(UiFixture::part<Button>(left).shortcut(), std::optional<std::int32_t>(kA)) << "the first key";

  UiFixture::part<Button>(left).removeKey(kA);
  EXPECT_EQ(press(f, kA), Journal{});
  EXPECT_EQ(press(f, kLeft), (Journal{"left"}));

  UiFixture::part<Button>(left).setShortcut(kL);
  EXPECT_EQ(press(f, kLeft), Journal{}) << "setShortcut replaces every key";
  EXPECT_EQ(press(f, kL), (Journal{"left"}));
}

TEST(UiKeys, AKeyReachesEveryLiveButtonBoundToAllAndTheTopmostOfTheRest) {
  UiFixture f;
  auto& left = f.button("left", {200, 1700}, {300, 300});
  auto& right = f.button("right", {880, 1700}, {300, 300});
  UiFixture::part<Button>(left).addKey(kSpace, KeyReach::All);
  UiFixture::part<Button>(right).addKey(kSpace, KeyReach::All);
  auto& pause = f.button("pause", {540, 200}, {100, 100});
  UiFixture::part<Button>(pause).addKey(kSpace);
  // A panel over everything, with a button of its own on the key.
  auto& panel = f.element("panel", {540, 960}, {1080, 1920});
  // As a child of the panel, this button goes out of play and comes back together with it.
  auto& ok = f.button("ok", {540, 960}, {300, 150}, &panel);
  UiFixture::part<Button>(ok).addKey(kSpace);
  panel.deactivate();

  struct Case {
    const char* name;
    std::function<void()> before;
    Journal clicked;
  };
  // The cases run in order on the same scene, and each builds on the state left by the one before.
  // With the panel still open, hiding "left" gives "right" and "ok"; disabling "right" then leaves
  // only "ok". The panel doesn't shield the buttons bound to All.
  const Case cases[] = {
      {"both guns and the one topmost button, back to front", [] {}, {"left", "right", "pause"}},
      {"a panel over them: the panel's button wins among the topmost ones",
       [&] { panel.activate(); },
       {"left", "right", "ok"}},
      {"a gun's control hidden", [&] { left.deactivate(); }, {"right", "ok"}},
      {"a gun's control not interactable", [&] { UiFixture::part<Button>(right).interactable = false; }, {"ok"}},
      {"back as it was",
       [&] {
         left.activate();
         UiFixture::part<Button>(right).interactable = true;
         panel.deactivate();
       },
       {"left", "right", "pause"}},
      {"a gun's control removed",
       [&] {
         // Removal takes effect in a frame, so one is run before the key press. The case has to
         // stay last, since the earlier ones use this button.
         f.scene().destroy(right);
         f.frame();
       },
       {"left", "pause"}},
  };
  for (const Case& c : cases) {
    c.before();
    EXPECT_EQ(press(f, kSpace), c.clicked) << c.name;
  }
}

TEST(UiKeys, AClickThatTakesALaterButtonOutOfPlaySkipsIt) {
  UiFixture f;
  auto& first = f.element("first", {200, 1700}, {300, 300});
  auto& second = f.button("second", {880, 1700}, {300, 300});
  // Needs a click handler of its own, because it has to take "second" out of play while the same
  // key press is still being handed round.
  first.add<Button>([&] {
    f.journal.push_back("first");
    second.deactivate();
  });
  UiFixture::part<Button>(first).addKey(kSpace, KeyReach::All);
  UiFixture::part<Button>(second).addKey(kSpace, KeyReach::All);

  EXPECT_EQ(press(f, kSpace), (Journal{"first"}));
  second.activate();
  // Repeating the press shows that the skipped click wasn't kept for later.
  EXPECT_EQ(press(f, kSpace), (Journal{"first"}));
}

TEST(UiKeys, KeysAddedWhileHiddenWorkOnceShownAndReachChangesInPlace) {
  UiFixture f;
  auto& a = f.button("a", {200, 1700}, {300, 300});
  auto& b = f.button("b", {200, 1700}, {300, 300});  // lies over a
  a.deactivate();
  UiFixture::part<Button>(a).addKey(kSpace);
  UiFixture::part<Button>(b).addKey(kSpace);
  EXPECT_EQ(press(f, kSpace), (Journal{"b"}));
  a.activate();
  EXPECT_EQ(press(f, kSpace), (Journal{"b"})) << "b is over a";
  // Adding a key the button already has changes its reach and makes no second entry. "a" is now
  // clicked through All, and "b" as the topmost of the rest.
  UiFixture::part<Button>(a).addKey(kSpace, KeyReach::All);
  EXPECT_EQ(UiFixture::part<Button>(a).keys().size(), 1u);
  EXPECT_EQ(press(f, kSpace), (Journal{"a", "b"}));
}

}  // namespace
