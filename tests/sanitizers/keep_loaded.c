/* Preloaded into every process of the sanitized test run. SDL unloads libEGL and Mesa unloads
   its driver when video shuts down; what the driver still holds then looks leaked, and the leak
   report cannot name (or suppress) frames of a library that is gone. Keeping every library that
   is opened at run time mapped until exit keeps that memory reachable and the frames named. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stddef.h>

void* dlopen(const char* file, int mode) {
  static void* (*next)(const char*, int);
  if (!next) next = (void* (*)(const char*, int))dlsym(RTLD_NEXT, "dlopen");
  return next ? next(file, mode | RTLD_NODELETE) : NULL;
}
