#pragma once

#include <jni.h>

#include <string>

// The Java VM of the bridge tests: created on first use, once per process (a process can hold one VM), with
// -Xcheck:jni and the compiled Java side on its class path. It is handed to the engine's Java call facility and
// the activity's native methods are bound to the game's callbacks.
JavaVM* testJvm();

// The calling thread's environment; the calling thread must be attached (the thread that created the VM is).
JNIEnv* testJvmEnv();

// Everything the VM printed (its -Xcheck:jni warnings included) since the last call, then cleared.
std::string takeJvmOutput();

// Calls a static void method of a test class that takes no arguments; a failure is a test failure.
void callStaticVoid(JNIEnv* env, const char* classPath, const char* method);
// Calls a static method of a test class that takes no arguments and returns an int; a failure is a test failure.
int callStaticInt(JNIEnv* env, const char* classPath, const char* method);
// The same for a static method that takes one String.
int callStaticIntWithString(JNIEnv* env, const char* classPath, const char* method, const char* argument);
// A static void method taking one String; returns false if it threw (the exception is cleared).
bool callStaticVoidWithString(JNIEnv* env, const char* classPath, const char* method, const char* argument);

// Watches the local references a piece of code leaves on this thread. It opens a local frame planned for one
// reference; -Xcheck:jni warns once the frame's live references pass that plan by its margin (about 32), so a
// leak of one reference per call shows after kLeakRepeats calls.
class LocalRefWatch {
 public:
  static constexpr int kLeakRepeats = 50;

  explicit LocalRefWatch(JNIEnv* env);
  ~LocalRefWatch();
  LocalRefWatch(const LocalRefWatch&) = delete;
  LocalRefWatch& operator=(const LocalRefWatch&) = delete;

  // Closes the frame and returns what the VM printed while it was open; empty when nothing was wrong.
  std::string finish();

 private:
  JNIEnv* env_;
  bool open_ = true;
};
