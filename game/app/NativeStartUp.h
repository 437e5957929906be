#pragma once

#include <jni.h>

// The library's entry, called by the platform once the Java activity has loaded it.
extern "C" void nativeStartUp(JNIEnv* env);
