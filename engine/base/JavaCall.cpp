#include "engine/base/JavaCall.h"

#include <atomic>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "JavaCall";

std::atomic<JavaVM*> storedVM{nullptr};
std::atomic<bool> reportedNoVM{false};

// The JDK's header takes void** where a phone's takes JNIEnv**; this converts to whichever is asked for.
struct EnvSlot {
  JNIEnv** env;
  operator void**() const { return reinterpret_cast<void**>(env); }
  operator JNIEnv**() const { return env; }
};

// A thread that we attached is detached when it ends, so a worker thread never leaves a dead Java thread behind.
struct AttachedThread {
  JavaVM* vm = nullptr;
  ~AttachedThread() {
    if (vm) vm->DetachCurrentThread();
  }
};

thread_local AttachedThread attachedThread;

}  // namespace

void setJavaVM(JavaVM* vm) { storedVM.store(vm); }

JavaVM* getJavaVM() { return storedVM.load(); }

JNIEnv* getJavaEnv() {
  JavaVM* vm = storedVM.load();
  if (!vm) {
    // The desktop host has no Java side; say so once, not on every request.
    if (!reportedNoVM.exchange(true)) logDebug(kTag, "no Java VM: Java calls are skipped");
    return nullptr;
  }
  JNIEnv* env = nullptr;
  jint state = vm->GetEnv(EnvSlot{&env}, JNI_VERSION_1_6);
  if (state == JNI_OK) return env;
  if (state != JNI_EDETACHED) {
    logDebug(kTag, "cannot get the JNI environment (%d)", static_cast<int>(state));
    return nullptr;
  }
  if (vm->AttachCurrentThread(EnvSlot{&env}, nullptr) != JNI_OK || !env) {
    logDebug(kTag, "cannot attach this thread to the Java VM");
    return nullptr;
  }
  attachedThread.vm = vm;
  return env;
}

bool clearJavaException(JNIEnv* env) {
  if (!env || !env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

bool getStaticMethodInfo(JavaMethodInfo& info, const char* classPath, const char* methodName, const char* signature) {
  info = {};
  JNIEnv* env = getJavaEnv();
  if (!env) return false;

  jclass classID = env->FindClass(classPath);
  if (clearJavaException(env) || !classID) {
    if (classID) env->DeleteLocalRef(classID);
    logDebug(kTag, "class not found: %s", classPath);
    return false;
  }
  jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
  if (clearJavaException(env) || !methodID) {
    env->DeleteLocalRef(classID);
    logDebug(kTag, "static method not found: %s.%s%s", classPath, methodName, signature);
    return false;
  }
  info.env = env;
  info.classID = classID;
  info.methodID = methodID;
  return true;
}

void finishJavaCall(JavaMethodInfo& info) {
  if (!info.env) return;
  // The game never looks at what a Java method threw; leaving it pending would break the next JNI call.
  if (clearJavaException(info.env)) logDebug(kTag, "a Java call threw; the exception was cleared");
  if (info.classID) info.env->DeleteLocalRef(info.classID);
  info = {};
}

}  // namespace engine

// Called by the VM when the Java side loads the library.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  engine::setJavaVM(vm);
  return JNI_VERSION_1_6;
}
