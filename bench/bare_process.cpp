// The floor for a headless start-up: a process that links the game's libraries (SDL2,
// SDL2_mixer, Bullet, SQLite, GL ES), touches one function of each so that they load, and exits.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <btBulletDynamicsCommon.h>
#include <sqlite3.h>

#include <cstdio>

int main() {
  SDL_version sdl{};
  SDL_GetVersion(&sdl);
  const SDL_version* mixer = Mix_Linked_Version();
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  std::printf("sdl %d.%d mixer %d.%d bullet %d sqlite %d gl %u\n", sdl.major, sdl.minor, mixer->major, mixer->minor,
              btGetVersion(), sqlite3_libversion_number(), glGetError());  // no context: no error
  return dispatcher.getNumManifolds();
}
