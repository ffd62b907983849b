/*
 * Supplies its own bodies for the JNI functions the vibrator calls and for SDL's environment
 * getter, so the vibrator runs without a Java machine. They share one global record, which notes
 * each call, hands out addresses of its own members as objects and ids, and can make one chosen
 * step fail. The tests compare the notes with the expected road and check that the local frame is
 * popped and no exception stays pending.
 */
#include <jni.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

#include <SDL_system.h>
#include <gtest/gtest.h>

#include "platform/android/AndroidVibrator.h"

// The Java side, played by the test: each JNI call is recorded by name; one step can answer null
// or leave a Java exception pending.
namespace {

struct Java {
  std::vector<std::string> calls;
  // A step is named by the exact text stored in calls, such as "GetMethodID vibrate"; the method
  // name is part of it because GetMethodID is called twice on the road.
  std::string nullAt;
  std::string throwAt;
  bool pending = false;
  bool env = true;
  // Pushes minus pops, so 0 after a call means the local frame was given back.
  int frames = 0;
  // Stays at -1 until CallVoidMethod reads a duration.
  std::int64_t vibrated = -1;
  std::string playerClass, serviceName, vibrateSig;

  // Only the addresses of these members matter: they serve as handles, and the fakes compare them
  // to tell the activity from the service.
  _jobject player, activity, activityClass, service, serviceClass, text;
  char field = 0, getService = 0, vibrate = 0;

  // T has to be a pointer type, as null is one of the answers. A throwing step still returns its
  // normal value, so the vibrator can notice the failure only by checking for a pending exception.
  template <class T>
  T answer(const std::string& call, T value) {
    calls.push_back(call);
    if (call == throwAt) pending = true;
    return call == nullAt ? nullptr : value;
  }
};
Java java;
JNIEnv theEnv;

}  // namespace

extern "C" void* SDL_AndroidGetJNIEnv(void) { return java.env ? &theEnv : nullptr; }

jboolean JNIEnv::ExceptionCheck() { return java.pending ? 1 : 0; }
void JNIEnv::ExceptionClear() {
  java.calls.emplace_back("ExceptionClear");
  java.pending = false;
}
jclass JNIEnv::FindClass(const char* name) {
  java.playerClass = name;
  return java.answer("FindClass", &java.player);
}
jclass JNIEnv::GetObjectClass(jobject obj) {
  return java.answer("GetObjectClass", obj == &java.activity ? &java.activityClass : &java.serviceClass);
}
jfieldID JNIEnv::GetStaticFieldID(jclass, const char*, const char*) {
  return java.answer("GetStaticFieldID", reinterpret_cast<jfieldID>(&java.field));
}
jobject JNIEnv::GetStaticObjectField(jclass, jfieldID) { return java.answer("GetStaticObjectField", &java.activity); }
jmethodID JNIEnv::GetMethodID(jclass cls, const char* name, const char* sig) {
  // Only the lookup on the service's class is kept: name and signature joined, as in
  // "vibrate(J)V".
  if (cls == &java.serviceClass) java.vibrateSig = std::string(name) + sig;
  return java.answer(std::string("GetMethodID ") + name,
                     reinterpret_cast<jmethodID>(cls == &java.activityClass ? &java.getService : &java.vibrate));
}
jstring JNIEnv::NewStringUTF(const char* text) {
  java.serviceName = text;
  return java.answer("NewStringUTF", &java.text);
}
jobject JNIEnv::CallObjectMethod(jobject, jmethodID, ...) { return java.answer("CallObjectMethod", &java.service); }
void JNIEnv::CallVoidMethod(jobject, jmethodID method, ...) {
  std::va_list args;
  va_start(args, method);
  // The duration arrives as a variadic argument and must be read as the jlong that the J in the
  // signature stands for.
  java.vibrated = va_arg(args, jlong);
  va_end(args);
  java.answer("CallVoidMethod", &java.service);
}
jint JNIEnv::PushLocalFrame(jint) {
  ++java.frames;
  java.calls.emplace_back("PushLocalFrame");
  // In JNI 0 means the frame was pushed. Push and pop bypass answer, so neither can be chosen as
  // the failing step.
  return 0;
}
jobject JNIEnv::PopLocalFrame(jobject) {
  --java.frames;
  java.calls.emplace_back("PopLocalFrame");
  return nullptr;
}

namespace {

const std::vector<std::string> kRoad = {"PushLocalFrame",       "FindClass",        "GetStaticFieldID",
                                        "GetStaticObjectField", "GetObjectClass",   "GetMethodID getSystemService",
                                        "NewStringUTF",         "CallObjectMethod", "GetObjectClass",
                                        "GetMethodID vibrate",  "CallVoidMethod",   "PopLocalFrame"};

class AndroidVibratorTest : public ::testing::Test {
 protected:
  // The record is global, so notes and chosen failures would otherwise leak from one test into the
  // next.
  void SetUp() override { java = Java{}; }
};

TEST_F(AndroidVibratorTest, AVibrationAsksTheActivitysVibratorServiceForThatLong) {
  sf::AndroidVibrator vibrator("org/example/Player");
  vibrator.vibrate(40);
  EXPECT_EQ(java.calls, kRoad);
  EXPECT_EQ(java.playerClass, "org/example/Player");
  EXPECT_EQ(java.serviceName, "vibrator");
  EXPECT_EQ(java.vibrateSig, "vibrate(J)V");
  EXPECT_EQ(java.vibrated, 40);
  EXPECT_EQ(java.frames, 0);
}

TEST_F(AndroidVibratorTest, NoDurationOrNoJavaMakesNoCall) {
  sf::AndroidVibrator vibrator("org/example/Player");
  vibrator.vibrate(0);
  vibrator.vibrate(-5);
  java.env = false;
  vibrator.vibrate(40);
  EXPECT_TRUE(java.calls.empty());
}

// Whatever step answers null or throws, the road stops there, the exception is cleared and the
// local frame is given back.
TEST_F(AndroidVibratorTest, AStepThatFailsEndsTheCallCleanly) {
  // Leaves out the push at the front and the pop at the end. Of the ten steps between them
  // GetObjectClass occurs twice, which makes nine distinct steps and, with two ways to fail,
  // eighteen runs.
  for (auto step = kRoad.begin() + 1; step + 1 != kRoad.end(); ++step) {
    // Steps are matched by name, so choosing the second GetObjectClass would only make the first
    // one fail again.
    if (std::find(kRoad.begin(), step, *step) != step) continue;  // the first of a repeated call
    for (const bool throws : {false, true}) {
      SCOPED_TRACE(*step + (throws ? " throws" : " answers null"));
      java = Java{};
      (throws ? java.throwAt : java.nullAt) = *step;
      sf::AndroidVibrator("org/example/Player").vibrate(40);
      const auto failed = std::find(java.calls.begin(), java.calls.end(), *step);
      ASSERT_NE(failed, java.calls.end());
      // Everything recorded after the failing step: just the pop, preceded by the clearing if the
      // step threw.
      const std::vector<std::string> after(failed + 1, java.calls.end());
      std::vector<std::string> expected;
      if (throws) expected.emplace_back("ExceptionClear");
      expected.emplace_back("PopLocalFrame");
      EXPECT_EQ(after, expected);
      EXPECT_FALSE(java.pending);
      EXPECT_EQ(java.frames, 0);
    }
  }
}

}  // namespace
