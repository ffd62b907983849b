/*
 * Drives the real scene through real SDL events and checks what happens when the player leaves,
 * returns, pauses or runs low on memory. A pushed event first meets the SDL watch, inside the push
 * itself, and then waits in the queue until the pump polls it. The pump passes it on to the
 * lifecycle and the session. While the lifecycle holds the game, step() still polls but runs no
 * frame, so engine time that stands still is the proof of a pause. Tests call start() first,
 * except where a service has to be in place before it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AdOverlay.h"
#include "app/EventPump.h"
#include "app/Lifecycle.h"
#include "app/Session.h"
#include "content/Scenes.h"
#include "content/UiNames.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/gl/GlContext.h"
#include "engine/gl/Graphics.h"
#include "engine/gl/OffscreenRenderer.h"
#include "engine/ui/UiElement.h"
#include "game/save/SaveJournal.h"
#include "game/state/SharedState.h"
#include "game/ui/uiScript.h"
#include "platform/common/AdSettings.h"
#include "platform/common/DesktopAdService.h"
#include "support/GameFixture.h"

namespace {

namespace ui = content::ui;

using savetest::SaveJournal;
using savetest::Written;
using sftest::GameFixture;

// The rest of the event stays zero.
SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event appEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

/// The real main scene in an offscreen window, its events going through the real SDL event
/// watch and event pump, stepped as the windowed loop steps it.
struct Lifecycle : ::testing::Test {
  // A store on disk, because SaveJournal follows the file at savePath().
  GameFixture f{GameFixture::Store::File};
  std::unique_ptr<sf::GlContext> context;
  std::unique_ptr<sf::Graphics> graphics;
  // These three are empty until start(), which lets a test install services first. Members are
  // destroyed in reverse order, so the pump goes before the session, context and graphics it was
  // built from.
  std::optional<app::Session> session;
  std::optional<app::Lifecycle> lifecycle;
  std::optional<app::EventPump> pump;

  void SetUp() override {
    // The last argument 0 keeps a driver already chosen in the environment. SDL reads the variable
    // when its video part starts, so this comes before the context is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    sf::GlContext::Options options;
    options.vsync = false;
    context = sf::GlContext::create(options, f.engine.log());
    ASSERT_NE(context, nullptr) << "no GL ES context (SDL offscreen)";
    graphics = std::make_unique<sf::Graphics>(f.engine.log());
    content::registerScenes(f.engine);
  }
  // The SDL queue belongs to the whole process, so leftover events would reach the next test.
  void TearDown() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

  void start() {
    (void)f.store().save("coins", 100);
    f.load(content::kMainScene);
    session.emplace(f.engine, nullptr);
    lifecycle.emplace(f.engine);
    lifecycle->watchSdl();
    pump.emplace(*session, *context, *graphics, &*lifecycle);
    sf::setWindowView(f.engine, context->drawableSize());
    // The ad is painted after the paused screen and so lies on top of it. ads() may be null, when
    // there is no ad overlay to paint.
    graphics->setOverlayPainter([this](sf::UiPainter& p, const sf::CanvasMapping& m) {
      lifecycle->paint(p, m);
      if (const app::AdOverlay* ads = session->input().ads()) ads->paint(p, m);
    });
  }
  /// As the windowed loop: events, then a frame unless the game is held.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // Polling goes on during a hold, since an event is what ends it.
      ASSERT_TRUE(pump->poll());
      if (!lifecycle->holding()) f.frame();
    }
  }
  // Delivers the event without running a frame, so a check right after it sees the effect of the
  // event alone.
  void send(SDL_Event e) {
    SDL_PushEvent(&e);
    ASSERT_TRUE(pump->poll());
  }
  sf::SceneObject& named(std::string_view name) {
    sf::SceneObject* found = nullptr;
    f.scene().forEachObject([&](sf::SceneObject& o) {
      if (!found && o.name() == name) found = &o;
    });
    // A reference cannot report a missing object, so a wrong name ends the test program here.
    if (!found) std::abort();
    return *found;
  }
  /// A mouse click at a canvas point, delivered as SDL events.
  void clickAt(glm::vec2 canvas) {
    // SDL gives mouse positions in window points, while toWindow gives drawable pixels. With a
    // drawable twice the window's size, pixel 540 becomes point 270.
    const glm::vec2 pixel = session->input().toWindow(canvas);
    const glm::vec2 points = pixel * glm::vec2(context->windowSize()) / glm::vec2(context->drawableSize());
    // Press and release are only queued here; the caller has to step() or poll to deliver them.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<Sint32>(points.x);
      e.button.y = static_cast<Sint32>(points.y);
      SDL_PushEvent(&e);
    }
  }
  void click(std::string_view name) { clickAt(named(name).get<sf::UiElement>()->rect().center()); }
  // Needs a loaded scene that has a uiScript. The name does not hide the namespace alias ui,
  // because before :: the language looks up only namespaces, types and templates.
  game::uiScript& ui() {
    game::uiScript* found = nullptr;
    f.scene().forEachObject([&](sf::SceneObject& o) {
      if (!found) found = o.get<game::uiScript>();
    });
    return *found;
  }
};

TEST_F(Lifecycle, EveryWayOfLeavingSavesBeforeTheEventIsDelivered) {
  start();
  struct Case {
    const char* name;
    SDL_Event event;
    bool pauses;
  };
  const Case cases[] = {
      {"background", appEvent(SDL_APP_WILLENTERBACKGROUND), true},
      {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true},
      {"minimized", windowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
      {"hidden", windowEvent(SDL_WINDOWEVENT_HIDDEN), true},
      {"quit", appEvent(SDL_QUIT), false},
      {"terminating", appEvent(SDL_APP_TERMINATING), false},
  };
  SaveJournal journal(f.savePath());
  int coins = 100;
  // A copy, because SDL_PushEvent takes a pointer to a non-const event.
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    // Fresh numbers for each case, 101 and 202 in the first, so a save left over from the case
    // before cannot pass for a new one.
    game::coincollectionShared::coinspr = ++coins;
    game::xpindicatorShared::highscore = coins * 2;
    SDL_PushEvent(&c.event);  // the watch runs inside the push; nobody polls
    EXPECT_EQ(journal.writes(), (std::vector<Written>{{"coins", "i:" + std::to_string(coins)},
                                                      {"highscore", "i:" + std::to_string(coins * 2)}}));
    // Quitting and terminating save as well but do not hold the game.
    EXPECT_EQ(lifecycle->holding(), c.pauses);
    EXPECT_EQ(f.engine.paused(), c.pauses);
    EXPECT_EQ(f.audio().paused(), c.pauses);
    // The watch has done its work; dropping the queued event keeps it from being delivered later.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (c.pauses) {
      // Ends the hold as a key press would, so the next case starts from a running game.
      ASSERT_TRUE(lifecycle->takeKey());
    }
  }
}

SDL_Event keyDown(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

TEST_F(Lifecycle, PAndEscapePauseBehindThePausedScreenAndMMutesWithoutTouchingTheVolume) {
  start();
  click(ui::kPlayButton);
  // The first poll delivers the click on play, and the frames after it carry the game into the
  // field.
  step(30);
  for (const SDL_Keycode key : {SDLK_p, SDLK_ESCAPE}) {
    SCOPED_TRACE(SDL_GetKeyName(key));
    f.clearLog();
    send(keyDown(key));
    EXPECT_TRUE(lifecycle->pausedScreenShown());
    EXPECT_TRUE(f.audio().paused());
    EXPECT_EQ(f.logLines(), std::vector<std::string>{"game paused"});
    const double before = f.engine.time().now();
    step(30);
    EXPECT_EQ(f.engine.time().now(), before);
    send(keyDown(key));  // any key takes the screen away, this one too
    // The hold ended in send(), so both steps run a frame and time moves again.
    step(2);
    EXPECT_FALSE(lifecycle->holding());
    EXPECT_FALSE(f.audio().paused());
    EXPECT_GT(f.engine.time().now(), before);
  }
  f.audio().setMasterVolume(0.7f);
  send(keyDown(SDLK_m));
  EXPECT_TRUE(f.audio().muted());
  EXPECT_EQ(f.audio().outputVolume(), 0.0f);
  EXPECT_EQ(f.audio().masterVolume(), 0.7f) << "the slider's volume stays";
  send(keyDown(SDLK_m));
  EXPECT_EQ(f.audio().outputVolume(), 0.7f);
}

TEST_F(Lifecycle, TheGameStandsStillWhileAwayAndTheFirstTapOnlyResumes) {
  start();
  step(30);
  send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  const double before = f.engine.time().now();
  step(120);
  EXPECT_EQ(f.engine.time().now(), before);
  EXPECT_TRUE(f.engine.paused());
  EXPECT_TRUE(f.audio().paused());

  // Coming back does not resume by itself: it puts up the paused screen and leaves the hold on.
  send(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_TRUE(lifecycle->pausedScreenShown());
  step(30);
  EXPECT_EQ(f.engine.time().now(), before) << "back, but still paused behind tap to continue";

  // The first click resumes and presses nothing: the menu stays.
  click(ui::kPlayButton);
  // The first poll hands over both press and release. The press ends the hold and is used up by
  // that, so the play button never gets it.
  step(2);
  EXPECT_FALSE(lifecycle->holding());
  EXPECT_FALSE(f.engine.paused());
  EXPECT_FALSE(f.audio().paused());
  EXPECT_GT(f.engine.time().now(), before);
  EXPECT_TRUE(ui().menuCanvas->isActiveInHierarchy());
  EXPECT_FALSE(ui().gameplayCanvas->isActiveInHierarchy());
  // The same click again, now with no hold to use it up, starts the game.
  click(ui::kPlayButton);
  step(2);
  ASSERT_TRUE(ui().gameplayCanvas->isActiveInHierarchy());

  // On the field the first tap is no shot (a shot buzzes), the next one is.
  send(appEvent(SDL_APP_WILLENTERBACKGROUND));
  send(appEvent(SDL_APP_DIDENTERFOREGROUND));
  const std::size_t buzzes = f.vibrator().durations().size();
  click(ui::kTapLeft);
  step(3);
  EXPECT_EQ(f.vibrator().durations().size(), buzzes);
  click(ui::kTapLeft);
  step(3);
  // Exactly one more buzz, so the first tap was not kept and fired late.
  EXPECT_EQ(f.vibrator().durations().size(), buzzes + 1);
}

TEST_F(Lifecycle, AKeyResumesAndGoesNoFurther) {
  start();
  send(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  send(windowEvent(SDL_WINDOWEVENT_RESTORED));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  send(key);
  EXPECT_FALSE(lifecycle->holding());
  // Had the key gone on to the game, it would be waiting in this list.
  EXPECT_TRUE(f.engine.input().takeKeys().empty());
}

TEST_F(Lifecycle, ACoveringAdKeepsItsOwnPauseAndScreen) {
  sf::AdSettings settings = sf::AdSettings::desktopDefaults();
  settings.loadSeconds = 0.0f;
  settings.rewardedSeconds = 1.0f;
  // Has to come before start(), which loads the scene and builds the session, so that both find
  // this service in place.
  f.engine.services().set<sf::AdService>(std::make_unique<sf::DesktopAdService>(f.engine, settings));
  start();
  auto& ads = *f.engine.services().find<sf::AdService>();
  ads.initialize();
  step(2);
  ASSERT_TRUE(ads.isRewardedReady());
  ads.showRewarded();
  ASSERT_TRUE(f.engine.paused());

  // Away and back while the ad covers: the ad stays the screen, and its end lets play go on.
  send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(lifecycle->holding());
  EXPECT_FALSE(lifecycle->pausedScreenShown());
  send(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  // No tap is asked for here, because the ad's own screen is what the player comes back to.
  EXPECT_FALSE(lifecycle->holding());
  EXPECT_TRUE(f.engine.paused()) << "the ad's pause holds";
  // The hold is off, so frames run although the engine is paused; 90 of them outlast the one
  // second ad, whose end lifts its pause.
  step(90);
  EXPECT_FALSE(ads.overlay().has_value());
  EXPECT_FALSE(f.engine.paused());

  // Leaving during an ad and closing it: the click went to the ad, tap to continue follows.
  ads.showRewarded();
  step(2);
  ASSERT_TRUE(ads.overlay().has_value());
  send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  // Sent while the game is still held: the click reaches the ad rather than ending the hold, and
  // with the ad gone the paused screen takes its place.
  clickAt(app::AdOverlay::kCloseButton.center());
  step(2);
  EXPECT_FALSE(ads.overlay().has_value());
  EXPECT_TRUE(lifecycle->pausedScreenShown());
  const double now = f.engine.time().now();
  step(10);
  EXPECT_EQ(f.engine.time().now(), now);
  click(ui::kPlayButton);
  step(2);
  EXPECT_FALSE(lifecycle->holding());
  EXPECT_GT(f.engine.time().now(), now);
}

// Mean brightness with the usual luma weights, where a pure green pixel counts 0.587. Looking at
// every eighth pixel both ways is enough for a comparison of whole pictures. The image must not be
// empty, or the division is by zero.
double meanLuma(const sf::RgbaImage& img) {
  double sum = 0.0;
  int n = 0;
  for (int y = 0; y < img.height; y += 8) {
    for (int x = 0; x < img.width; x += 8) {
      const glm::vec4 p = img.at(x, y);
      sum += 0.299 * p.x + 0.587 * p.y + 0.114 * p.z;
      ++n;
    }
  }
  return sum / n;
}

// Writes /tmp/lifecycle-paused.png: the paused screen over the real field.
TEST_F(Lifecycle, ThePausedScreenDimsTheFieldAndSurvivesALowMemoryTrim) {
  start();
  click(ui::kPlayButton);
  step(240);
  const glm::ivec2 size = context->drawableSize();
  graphics->drawFrame(f.engine, size);
  const sf::RgbaImage playing = graphics->readPixels();
  send(appEvent(SDL_APP_WILLENTERBACKGROUND));
  send(appEvent(SDL_APP_DIDENTERFOREGROUND));
  // No frame has been stepped since the first picture, so the field is the same and the difference
  // comes from the paused screen.
  graphics->drawFrame(f.engine, size);
  const sf::RgbaImage paused = graphics->readPixels();
  ASSERT_FALSE(paused.empty());
  ASSERT_TRUE(paused.writePng("/tmp/lifecycle-paused.png"));
  EXPECT_LT(meanLuma(paused), meanLuma(playing) * 0.7) << "the field is dimmed";

  // The trim frees the frame targets and lists; the next frame is the same picture.
  f.clearLog();
  send(appEvent(SDL_APP_LOWMEMORY));
  ASSERT_EQ(f.logLines().size(), 1u);
  std::cout << f.logLines()[0] << "\n";
  EXPECT_TRUE(graphics->readPixels().empty()) << "the frame targets went";
  graphics->drawFrame(f.engine, size);
  // Equality byte for byte is possible because the held game has not moved in between.
  EXPECT_EQ(graphics->readPixels().pixels, paused.pixels);

  // Meshes only the field used go once another scene is drawn.
  f.load(content::kLoadingScene);
  // Without this draw the field would still be the scene drawn last and its meshes would count as
  // in use.
  graphics->drawFrame(f.engine, size);
  f.clearLog();
  lifecycle->lowMemory(graphics.get());
  ASSERT_EQ(f.logLines().size(), 1u);
  std::cout << f.logLines()[0] << "\n";
  // The count itself is left open; it only must not be zero.
  EXPECT_EQ(f.logLines()[0].find("freed 0 GPU meshes"), std::string::npos) << f.logLines()[0];
}

}  // namespace
