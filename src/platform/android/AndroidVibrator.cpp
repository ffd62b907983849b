/*
 * Turns a vibration request into a chain of JNI calls that ends in the Java vibrator service. A
 * positive duration obtains the environment from SDL, opens a local reference frame and walks from
 * the player class to its activity and then the service. A failed step ends the walk quietly, so
 * the caller learns nothing of it.
 */
#include "platform/android/AndroidVibrator.h"

#include <utility>

#include <jni.h>

#include <SDL_system.h>

namespace sf {

namespace {

// Drops a pending Java exception; true when there was one.
bool cleared(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// The activity's vibrator service: Player.currentActivity.getSystemService("vibrator").vibrate(ms).
// No JNI call may run with an exception pending, so each result is checked before the next call.
void callVibrator(JNIEnv* env, const char* playerClass, jlong milliseconds) {
  jclass player = env->FindClass(playerClass);
  // The exception test comes first: a failed lookup returns null with an exception pending, and
  // testing the pointer first would return without clearing it.
  if (cleared(env) || !player) return;
  jfieldID activityField = env->GetStaticFieldID(player, "currentActivity", "Landroid/app/Activity;");
  if (cleared(env) || !activityField) return;
  jobject activity = env->GetStaticObjectField(player, activityField);
  if (cleared(env) || !activity) return;

  jclass activityClass = env->GetObjectClass(activity);
  if (cleared(env) || !activityClass) return;
  jmethodID getSystemService = env->GetMethodID(activityClass, "getSystemService",
                                                "(Ljava/lang/String;)Ljava/lang/Object;");
  if (cleared(env) || !getSystemService) return;
  jstring name = env->NewStringUTF("vibrator");
  if (cleared(env) || !name) return;
  jobject vibrator = env->CallObjectMethod(activity, getSystemService, name);
  if (cleared(env) || !vibrator) return;

  jclass vibratorClass = env->GetObjectClass(vibrator);
  if (cleared(env) || !vibratorClass) return;
  jmethodID vibrate = env->GetMethodID(vibratorClass, "vibrate", "(J)V");
  if (cleared(env) || !vibrate) return;
  env->CallVoidMethod(vibrator, vibrate, milliseconds);
  cleared(env);
}

}  // namespace

AndroidVibrator::AndroidVibrator(std::string playerClass) : playerClass_(std::move(playerClass)) {}

void AndroidVibrator::vibrate(std::int64_t milliseconds) {
  if (milliseconds <= 0) return;
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  // The walk creates at most six local references (three classes, the activity, the string, the
  // service), which fit in the 8 requested. Popping the frame releases them whichever early return
  // callVibrator takes.
  if (!env || env->PushLocalFrame(8) != 0) return;
  callVibrator(env, playerClass_.c_str(), static_cast<jlong>(milliseconds));
  env->PopLocalFrame(nullptr);
}

}  // namespace sf
