#pragma once
// The part of the NDK's <jni.h> that the Android layer uses, with the same names and shapes, so
// that layer compiles and is tested off the device. The members are defined by the test, which
// plays the Java side.
#include <cstdint>

using jint = std::int32_t;
using jlong = std::int64_t;
using jboolean = std::uint8_t;

class _jobject {};
using jobject = _jobject*;
using jclass = jobject;
using jstring = jobject;
struct _jfieldID;
using jfieldID = _jfieldID*;
struct _jmethodID;
using jmethodID = _jmethodID*;

struct JNIEnv {
  jboolean ExceptionCheck();
  void ExceptionClear();
  jclass FindClass(const char* name);
  jclass GetObjectClass(jobject obj);
  jfieldID GetStaticFieldID(jclass cls, const char* name, const char* sig);
  jobject GetStaticObjectField(jclass cls, jfieldID field);
  jmethodID GetMethodID(jclass cls, const char* name, const char* sig);
  jstring NewStringUTF(const char* text);
  jobject CallObjectMethod(jobject obj, jmethodID method, ...);
  void CallVoidMethod(jobject obj, jmethodID method, ...);
  jint PushLocalFrame(jint capacity);
  jobject PopLocalFrame(jobject result);
};
