/*
 * Opens and owns an SDL window with its OpenGL ES 3.0 context, and handles its sizes, placement,
 * icon and borderless fullscreen. Creation goes through the video subsystem, the context
 * attributes, the window, the context and the swap interval, in that order; a failure in one of
 * the first steps is logged and what was opened is closed again. The saved windowed placement
 * doubles as the fullscreen flag: it is set exactly while the window covers its display.
 */
#include "engine/gl/GlContext.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace sf {

std::unique_ptr<GlContext> GlContext::create(const Options& options, Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log.write(std::string("gfx: no video: ") + SDL_GetError());
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // drawing goes to our own framebuffers
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  glm::ivec2 size = options.size;
  glm::ivec2 position{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED};
  int display = 0;
  if (options.position) {
    // Kept only where its title bar lands on a display (one unplugged since is not).
    const SDL_Point corner{options.position->x + 8, options.position->y + 8};
    SDL_Rect bounds{};
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
      if (SDL_GetDisplayUsableBounds(d, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) {
        position = *options.position;
        // Remembered so that fitting below measures the display the window opens on; a centred
        // window uses display 0.
        display = d;
        break;
      }
    }
  }
  SDL_Rect usable{};
  if (options.fitDisplay && SDL_GetDisplayUsableBounds(display, &usable) == 0) {
    size = fitWindow(size, {usable.w, usable.h});
  }
  auto ctx = std::make_unique<GlContext>(Token{});
  ctx->window_ = SDL_CreateWindow(options.title.c_str(), position.x, position.y, size.x, size.y, flags);
  if (!ctx->window_) {
    log.write(std::string("gfx: no window: ") + SDL_GetError());
    // The destructor quits the subsystem only when there is a window, so this path does it by hand
    // and each successful init gets one quit.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  ctx->context_ = SDL_GL_CreateContext(ctx->window_);
  if (!ctx->context_) {
    log.write(std::string("gfx: no OpenGL ES 3.0 context: ") + SDL_GetError());
    return nullptr;  // the destructor closes the window
  }
  SDL_GL_MakeCurrent(ctx->window_, ctx->context_);
  // An interval of -1 asks for adaptive vsync, where a late frame is shown at once; drivers that
  // refuse it get plain vsync.
  if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  return ctx;
}

// The context goes before the window it was created for.
GlContext::~GlContext() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

glm::ivec2 GlContext::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 GlContext::drawableSize() const {
  if (drawableSize_) return drawableSize_();
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void GlContext::swap() { SDL_GL_SwapWindow(window_); }

// Going back, the border returns before size and position are restored. If the display's bounds
// cannot be read, neither the window nor the flag changes. An index of -1, SDL's error value, is
// raised to display 0.
void GlContext::toggleFullscreen() {
  if (const std::optional<Placement> back = windowed_) {
    windowed_.reset();
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, back->size.x, back->size.y);
    SDL_SetWindowPosition(window_, back->position.x, back->position.y);
    return;
  }
  SDL_Rect display;
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return;
  // Read before the calls below move and resize the window, or the way back would be lost.
  windowed_ = Placement{windowPosition(), windowSize()};
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
}

glm::ivec2 GlContext::windowPosition() const {
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  return {x, y};
}

// Combines the borderless mode set by hand, which SDL's flags do not show, with the states SDL
// reports.
bool GlContext::windowStateIsSpecial() const {
  return fullscreen() || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP |
                                                         SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0;
}

// An empty image keeps the current icon. Rows are tightly packed, width * 4 bytes each, and RGBA32
// means that byte order in memory on any machine.
void GlContext::setIcon(const RgbaImage& icon) {
  if (icon.empty()) return;
  // SDL copies the pixels; the surface only borrows them for the call.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.pixels.data()), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

// The tighter side sets the scale, and the 1.0 prevents enlarging. For 540 x 960 in 1920 x 1040
// the height allows 956.8 / 960, giving 538 x 956. Sizes of zero or less come back unchanged.
glm::ivec2 fitWindow(glm::ivec2 size, glm::ivec2 usable) {
  if (size.x <= 0 || size.y <= 0 || usable.x <= 0 || usable.y <= 0) return size;
  // Room for the window manager's frame and a panel.
  const double room = 0.92;
  const double scale = std::min({1.0, room * usable.x / size.x, room * usable.y / size.y});
  return {std::max(1, static_cast<int>(size.x * scale)), std::max(1, static_cast<int>(size.y * scale))};
}

}  // namespace sf
