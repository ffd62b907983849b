/*
 * Drives buttons, toggles, sliders and key shortcuts with queued input and checks which of them
 * react. Points are given in canvas units, turned into window pixels by the fixture and delivered
 * when a frame runs, so a test has to run a frame before it looks at the result. Button clicks
 * land as names in the fixture's journal, which the table tests clear before each case because the
 * scene is shared between cases. The expected results follow the draw order: the topmost control
 * under the pointer takes the press, and a release counts only for the control that was pressed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using sf::Button;
using sf::Slider;
using sf::Toggle;
using sf::UiElement;
using sftest::Journal;
using sftest::UiFixture;

namespace {

template <class T>
T& part(const sf::SceneObject& obj) {
  return UiFixture::part<T>(obj);
}

/// Records the pointer hooks its object receives.
struct PointerRecorder : sf::Component {
  // Refers to a journal owned by the test, so the hooks of one gesture can be compared as a single
  // ordered list.
  Journal& journal;
  explicit PointerRecorder(Journal& j) : journal(j) {}
  void pointerPressed() override { journal.push_back("pressed"); }
  void pointerDragged() override { journal.push_back("dragged"); }
  void pointerReleased() override { journal.push_back("released"); }
};

TEST(UiPointer, ATapReachesTheTopmostElementThatTakesThePointer) {
  UiFixture f;
  auto& back = f.button("back", {540, 960}, {600, 600});                       // x 240..840, y 660..1260
  f.button("child", {100, 300}, {100, 100}, &back);                            // x 290..390, over back
  f.button("front", {840, 960}, {400, 400});                                   // x 640..1040, a later root
  f.element("caption", {540, 700}, {1080, 100}).add<sf::Label>("no pointer");  // y 650..750
  f.button("under locked", {540, 1500}, {400, 400});
  // The locked button covers x 440..640, y 1400..1600 in the middle of a larger one that spans y
  // 1300..1700. A tap at y 1500 meets the locked one and stops there; at y 1340 it reaches the
  // larger one.
  part<Button>(f.button("locked", {540, 1500}, {200, 200})).interactable = false;

  struct Case {
    const char* name;
    glm::vec2 at;
    Journal clicked;
  };
  const Case cases[] = {
      {"back alone", {300, 1200}, {"back"}},
      {"child over its parent", {340, 960}, {"child"}},
      {"later root over earlier one", {700, 960}, {"front"}},
      {"a plain label lets the tap through", {340, 700}, {"back"}},
      {"outside every control", {100, 100}, {}},
      {"a control that is not interactable still blocks", {540, 1500}, {}},
      {"around the blocking control", {540, 1340}, {"under locked"}},
  };
  for (const Case& c : cases) {
    f.journal.clear();
    f.tap(c.at);
    EXPECT_EQ(f.journal, c.clicked) << c.name;
  }
}

TEST(UiPointer, AnInactivePanelsButtonsGetNothingAndDoNotBlock) {
  UiFixture f;
  // Fills the whole canvas, so a tap that the panel does not stop always shows up in the journal.
  f.button("behind", {540, 960}, {1080, 1920});
  auto& panel = f.element("panel", {540, 960}, {800, 800});
  // The centre is measured from the panel's corner at (140, 560), which puts the button at (540,
  // 960), the very point tapped below.
  f.button("ok", {400, 400}, {200, 100}, &panel);

  panel.deactivate();
  f.tap({540, 960});
  EXPECT_EQ(f.journal, (Journal{"behind"}));

  panel.activate();
  f.journal.clear();
  f.tap({540, 960});
  EXPECT_EQ(f.journal, (Journal{"ok"}));

  part<UiElement>(panel).setEnabled(false);  // the panel's own element off: its children still show
  f.journal.clear();
  f.tap({540, 960});
  EXPECT_EQ(f.journal, (Journal{"ok"}));
}

TEST(UiPointer, ALetterboxedWindowMapsTheCanvasCentredAndItsBarsHitNothing) {
  UiFixture f;
  f.engine.setWindowSize({1920, 1080});  // canvas scale 0.5625: 607.5 px wide, from x 656.25
  auto& backdrop = f.add("backdrop");
  // Stretched over the canvas, the backdrop catches each tap that lands on the canvas and on no
  // other button. An empty journal therefore means that the tap fell on a bar.
  backdrop.add<UiElement>().stretchToParent();
  backdrop.add<Button>([&f] { f.journal.push_back("backdrop"); });
  auto& play = f.button("play", {540, 960}, {400, 200});
  auto& corner = f.button("corner", {50, 50}, {100, 100});

  struct Case {
    const char* name;
    glm::vec2 pixel;
    Journal clicked;
  };
  // Button play is 400 * 0.5625 = 225 pixels wide, so its right edge lies 112.5 from the centre,
  // between the two probes at 112 and 114. The canvas itself ends at 656.25 + 607.5 = 1263.75,
  // which puts pixel 1300 on the right bar.
  const Case cases[] = {
      {"window centre is the canvas centre", {960, 540}, {"play"}},
      {"play's right edge, inside", {960 + 112, 540}, {"play"}},
      {"just past play's right edge", {960 + 114, 540}, {"backdrop"}},
      {"corner button at the canvas's top left", {660, 4}, {"corner"}},
      {"left bar", {300, 540}, {}},
      {"just left of the canvas", {655, 540}, {}},
      {"right bar", {1300, 540}, {}},
  };
  for (const Case& c : cases) {
    f.journal.clear();
    f.tapWindow(c.pixel);
    EXPECT_EQ(f.journal, c.clicked) << c.name;
  }

  const sf::CanvasMapping m = f.ui().mapping();
  const glm::vec2 centre = m.canvasToWindow(part<UiElement>(play).rect().center());
  // Calling pick with a window position finds the same objects as the taps do, without any input
  // being queued.
  EXPECT_EQ(f.ui().pick(centre), &play);
  EXPECT_EQ(f.ui().pick(m.canvasToWindow(part<UiElement>(corner).rect().center())), &corner);
}

TEST(UiPointer, AButtonClicksOnAReleaseOverItAndShowsThePressWhileHeldOverIt) {
  UiFixture f;
  auto& obj = f.button("buy", {540, 960}, {400, 200});  // x 340..740
  const Button& b = part<Button>(obj);

  f.press({540, 960});
  f.frame();
  EXPECT_TRUE(b.pressed());
  EXPECT_TRUE(f.journal.empty()) << "a press alone does not click";

  f.move({900, 960});
  f.frame();
  EXPECT_FALSE(b.pressed()) << "dragged off the button";
  // The hold lasts from the press to the release wherever the pointer goes, while pressed() also
  // asks that the pointer be over the button.
  EXPECT_TRUE(b.held());
  f.release({900, 960});
  f.frame();
  EXPECT_TRUE(f.journal.empty()) << "released outside: no click";
  EXPECT_FALSE(b.held());

  // All four events wait in the queue for one frame and are handled in order. Leaving the button
  // in between does not cancel the hold, so the release over it clicks once.
  f.press({540, 960});
  f.move({900, 960});
  f.move({600, 1000});
  f.release({600, 1000});
  f.frame();
  EXPECT_EQ(f.journal, (Journal{"buy"})) << "dragged back on and released over it";

  f.journal.clear();
  // The press decides who gets the release: it began outside x 340..740, so the button has no hold
  // to finish.
  f.press({900, 960});  // down beside the button, released on it
  f.release({540, 960});
  f.frame();
  EXPECT_TRUE(f.journal.empty());
}

TEST(UiPointer, AButtonCoveredAtReleaseDoesNotClick) {
  UiFixture f;
  f.button("under", {540, 960}, {400, 200});
  auto& popup = f.button("popup", {540, 960}, {600, 600});
  popup.deactivate();
  f.press({540, 960});
  // This frame delivers the press while the popup is still inactive, so the lower button holds the
  // pointer. Without it, press and release would both arrive after the popup had opened.
  f.frame();
  popup.activate();  // a popup opens while the finger is down
  f.release({540, 960});
  f.frame();
  // Neither button clicks: the lower one is no longer topmost at the release, and the popup never
  // had the press.
  EXPECT_TRUE(f.journal.empty());
}

TEST(UiPointer, ValuesSetFromCodeFireNoBindingWhileThePlayersInputDoes) {
  UiFixture f;
  Journal& j = f.journal;
  auto& toggleObj = f.element("sound", {540, 400}, {200, 100});
  auto& toggle = toggleObj.add<Toggle>();
  toggle.onValueChanged = [&j](bool on) { j.push_back(on ? "toggle on" : "toggle off"); };
  auto& sliderObj = f.element("volume", {540, 960}, {800, 60});  // x 140..940
  auto& slider = sliderObj.add<Slider>(0.0f, 1.0f, 0.5f);
  slider.onValueChanged = [&j](float v) { j.push_back("slider " + std::to_string(v)); };

  toggle.setOn(true);
  toggle.setOn(false);
  // The value goes to 0.9, is clamped to 0.5 by the shorter range and stays there when the maximum
  // rises to 2. Three setters run and one of them clamps, yet the binding stays silent.
  slider.setValue(0.9f);
  slider.setRange(0.0f, 0.5f);  // clamps the value to 0.5
  slider.setMaxValue(2.0f);
  f.frame();
  EXPECT_TRUE(j.empty());
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);

  f.tap({540, 400});
  f.tap({540, 400});
  // The track starts at 140 and is 800 wide, so x 540 gives (540 - 140) / 800 * 2 = 1.
  // std::to_string writes a float with six decimals, hence the text expected below.
  f.tap({540, 960});  // half-way along the track of 0..2
  EXPECT_EQ(j, (Journal{"toggle on", "toggle off", "slider 1.000000"}));
  EXPECT_FALSE(toggle.isOn());

  j.clear();
  f.tap({540, 960});  // same spot, value unchanged
  // The toggle spans x 440..640, so the release at 800 is outside and must not flip it.
  f.press({540, 400});
  f.release({800, 400});  // off the toggle
  f.frame();
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(toggle.isOn());
}

TEST(UiPointer, DraggingSetsTheSliderFromThePointerPosition) {
  UiFixture f;
  auto& obj = f.element("volume", {540, 960}, {800, 60});        // track x 140..940
  // Its centre lies on the left edge of the track at half height. It spans y 900..1020 and the
  // track only 930..990, so a press at y 920 can hit the handle alone, and the slider above it in
  // the tree has to take it.
  auto& handle = f.element("handle", {0, 30}, {80, 120}, &obj);  // sticks out above and below
  auto& s = obj.add<Slider>(0.0f, 10.0f, 5.0f);
  s.setHandle(handle);
  std::vector<float> seen;
  s.onValueChanged = [&seen](float v) { seen.push_back(v); };
  EXPECT_NEAR(part<UiElement>(handle).rect().center().x, 540.0f, 1e-3f) << "handle shown at the value";

  struct Step {
    const char* name;
    sf::PointerEvent::Kind kind;
    glm::vec2 at;
    float value;
  };
  using K = sf::PointerEvent::Kind;
  // The value is (x - 140) / 800 * 10, limited to 0..10, and y plays no part once the drag has
  // begun. For x 740 that is 600 / 800 * 10 = 7.5, while x 20 and x 1070 lie beyond the ends and
  // give 0 and 10.
  const Step steps[] = {
      {"press on the handle, above the track", K::Press, {540, 920}, 5},
      {"drag right", K::Move, {740, 920}, 7.5f},
      {"drag off the track vertically keeps following x", K::Move, {340, 1400}, 2.5f},
      {"past the left end", K::Move, {20, 960}, 0},
      {"past the right end", K::Move, {1070, 960}, 10},
      {"release", K::Release, {1070, 960}, 10},
      {"a move after the release is not a drag", K::Move, {140, 960}, 10},
  };
  for (const Step& st : steps) {
    f.pointer(st.kind, st.at);
    // A frame after each event lets the value and the handle be checked step by step.
    f.frame();
    EXPECT_FLOAT_EQ(s.value(), st.value) << st.name;
    // One unit of value moves the handle 800 / 10 = 80 canvas units.
    EXPECT_NEAR(part<UiElement>(handle).rect().center().x, 140.0f + 80.0f * st.value, 1e-3f) << st.name;
  }
  // The press lands where the value already is, so 5 is missing from the list, and the release at
  // 10 adds no second 10.
  EXPECT_EQ(seen, (std::vector<float>{7.5f, 2.5f, 0.0f, 10.0f})) << "one call per change, none for the same value";
}

TEST(UiPointer, AnElementMarkedForThePointerGetsTheHooksInOrder) {
  UiFixture f;
  f.button("under", {540, 960}, {400, 400});
  auto& card = f.element("card", {540, 960}, {200, 200});
  // The card carries no button or other control, so this flag is what makes it take the pointer
  // and cover the button under it.
  part<UiElement>(card).receivesPointer = true;
  Journal hooks;
  card.add<PointerRecorder>(hooks);

  f.press({540, 960});
  f.move({560, 980});
  // The release is outside the card's x 440..640; it still goes to the object that took the press.
  f.release({900, 980});
  f.frame();
  EXPECT_EQ(hooks, (Journal{"pressed", "dragged", "released"}));
  EXPECT_TRUE(f.journal.empty()) << "the card covers the button";
}

TEST(UiPointer, AKeyClicksTheTopmostLiveButtonBoundToIt) {
  constexpr std::int32_t kBack = 27;  // SDLK_ESCAPE
  UiFixture f;
  auto& menu = f.button("menu back", {540, 960}, {200, 100});
  part<Button>(menu).setShortcut(kBack);
  auto& dialog = f.element("dialog", {540, 960}, {800, 800});
  // Placed at (840, 660) on the canvas, clear of the menu's button. A key has no position, so what
  // decides between the two is their draw order and not an overlap.
  auto& close = f.button("dialog close", {700, 100}, {100, 100}, &dialog);
  part<Button>(close).setShortcut(kBack);

  struct Case {
    const char* name;
    std::function<void()> before;
    Journal clicked;
  };
  // The cases build on each other, since each one changes the scene that the one before left
  // behind; their order matters.
  const Case cases[] = {
      {"the dialog lies over the menu", [] {}, {"dialog close"}},
      {"the dialog closed", [&] { dialog.deactivate(); }, {"menu back"}},
      {"the dialog back", [&] { dialog.activate(); }, {"dialog close"}},
      {"the dialog's button gone",
       [&] {
         // The button is gone for the rest of the table, so no later case may use this reference.
         f.scene().destroy(close);
         f.frame();
       },
       {"menu back"}},
      {"the key taken off the menu", [&] { part<Button>(menu).setShortcut(std::nullopt); }, {}},
  };
  for (const Case& c : cases) {
    c.before();
    f.journal.clear();
    // The key is queued after the change to the scene, so the button is chosen from the state that
    // the case has just set up.
    f.engine.input().queueKey({kBack});
    f.frame();
    EXPECT_EQ(f.journal, c.clicked) << c.name;
  }
}

TEST(UiPointer, APauseDropsAHoldSoNothingStaysPressedOrClicksLate) {
  UiFixture f;
  auto& obj = f.button("continue", {540, 960}, {400, 200});
  const Button& b = part<Button>(obj);
  f.press({540, 960});
  f.frame();
  ASSERT_TRUE(b.pressed());

  // The release is queued and a frame run while paused, so the button cannot count on seeing the
  // finger lift; the hold must be gone once the game resumes.
  f.engine.setPaused(true);  // the app goes to the background; the finger lifts meanwhile
  f.release({540, 960});
  f.frame();
  f.engine.setPaused(false);
  f.frame();
  EXPECT_FALSE(b.pressed());
  f.release({540, 960});  // a release the core still routes to the button
  f.frame();
  EXPECT_TRUE(f.journal.empty());

  // A fresh tap clicks exactly once, which shows that the pause dropped only the hold and left the
  // button working.
  f.tap({540, 960});
  EXPECT_EQ(f.journal, (Journal{"continue"}));
}

}  // namespace
