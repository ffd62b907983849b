#pragma once
// SDL's Android entry to the JNI, as <SDL_system.h> declares it on Android; defined by the test.
extern "C" void* SDL_AndroidGetJNIEnv(void);
