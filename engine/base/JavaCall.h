#pragma once

#include <jni.h>

namespace engine {

// What a static-method lookup yields: the calling thread's environment, a local reference to the class (the
// caller deletes it, through finishJavaCall) and the method.
struct JavaMethodInfo {
  JNIEnv* env = nullptr;
  jclass classID = nullptr;
  jmethodID methodID = nullptr;
};

// The Java VM the library runs in. JNI_OnLoad stores it when the Java side loads the library; a host that
// creates its own VM (the bridge tests) sets it here. nullptr means there is no Java side.
void setJavaVM(JavaVM* vm);
JavaVM* getJavaVM();

// The calling thread's environment. A thread the VM has not seen is attached here and detached again when it
// ends. nullptr when there is no VM or the thread cannot be attached.
JNIEnv* getJavaEnv();

// Looks up a static method by slash-separated class path, name and JNI signature. On success fills info and
// returns true; the class reference in it is local and must be released with finishJavaCall. On failure
// (no VM, unknown class or method) leaves info empty, no local reference and no Java exception behind.
bool getStaticMethodInfo(JavaMethodInfo& info, const char* classPath, const char* methodName, const char* signature);

// Ends a call made through info: clears any exception the Java method left and deletes the class reference.
void finishJavaCall(JavaMethodInfo& info);

// Clears a pending Java exception; true if there was one.
bool clearJavaException(JNIEnv* env);

}  // namespace engine
