/*
 * Keeps one Java VM for the whole test process and offers helpers that call static Java methods
 * and turn failures into test failures. The VM's printed text is gathered in a shared buffer,
 * which takeJvmOutput empties and LocalRefWatch uses to report warnings from a stretch of code.
 * Tests get their environment through testJvmEnv, which creates the VM on first use.
 */
#include "support/TestJvm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#include "app/NativeCallbacks.h"
#include "engine/base/JavaCall.h"

namespace {

// Guards output, since the VM may print from threads of its own.
std::mutex outputMutex;
std::string output;

// The VM routes all it prints through this hook, so a test can read its warnings.
jint JNICALL captureOutput(FILE* /*stream*/, const char* format, va_list args) {
  va_list copy;
  // Formatting uses up a va_list, so the measuring pass works on a copy and args stays fresh for
  // the second pass.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) return n;
  // One extra byte holds the terminator that vsnprintf writes; only the n characters of text are
  // appended.
  std::vector<char> text(static_cast<size_t>(n) + 1);
  std::vsnprintf(text.data(), text.size(), format, args);
  std::lock_guard<std::mutex> lock(outputMutex);
  output.append(text.data(), static_cast<size_t>(n));
  return n;
}

JavaVM* createJvm() {
  // The options keep a bare pointer into this string, so it must live until JNI_CreateJavaVM
  // returns.
  std::string classPath = std::string("-Djava.class.path=") + QM_JAVA_CLASS_DIR;
  std::vector<JavaVMOption> options = {
      {const_cast<char*>(classPath.c_str()), nullptr},
      {const_cast<char*>("-Xcheck:jni"), nullptr},
      // Leave the process's signals (a test runner's interrupt) alone.
      {const_cast<char*>("-Xrs"), nullptr},
      {const_cast<char*>("-Xmx128m"), nullptr},
      {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureOutput)},
  };
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  // An option the VM does not know makes creation fail instead of being skipped.
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
  engine::setJavaVM(vm);
  if (!NativeCallbacks::registerNatives(env)) return nullptr;
  return vm;
}

}  // namespace

JavaVM* testJvm() {
  // Runs once per process. A failed creation is remembered as null, and each later call reports
  // the failure again without another try.
  static JavaVM* vm = createJvm();
  if (!vm) ADD_FAILURE() << "the Java VM could not be created";
  // A test may have taken the VM away from the facility to play a host without Java; give it back.
  engine::setJavaVM(vm);
  return vm;
}

JNIEnv* testJvmEnv() {
  JavaVM* vm = testJvm();
  JNIEnv* env = nullptr;
  // GetEnv succeeds only on a thread attached to the VM, such as the one that created it; on
  // others the result is null.
  if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) != JNI_OK) return nullptr;
  return env;
}

std::string takeJvmOutput() {
  std::lock_guard<std::mutex> lock(outputMutex);
  std::string taken;
  // The swap hands over the text and empties the buffer in one step under the lock, so no line is
  // returned twice.
  taken.swap(output);
  return taken;
}

namespace {

jclass findTestClass(JNIEnv* env, const char* classPath) {
  jclass cls = env->FindClass(classPath);
  if (env->ExceptionCheck() || !cls) {
    // A failed lookup leaves a Java exception pending, and it must be cleared before further JNI
    // calls are made.
    env->ExceptionClear();
    ADD_FAILURE() << "missing test class " << classPath;
    return nullptr;
  }
  return cls;
}

jmethodID findTestMethod(JNIEnv* env, jclass cls, const char* method, const char* signature) {
  jmethodID id = env->GetStaticMethodID(cls, method, signature);
  if (env->ExceptionCheck() || !id) {
    env->ExceptionClear();
    ADD_FAILURE() << "missing test method " << method << signature;
    return nullptr;
  }
  return id;
}

jstring javaString(JNIEnv* env, const char* text) {
  jstring s = env->NewStringUTF(text);
  if (env->ExceptionCheck() || !s) {
    env->ExceptionClear();
    ADD_FAILURE() << "cannot make a Java string";
    return nullptr;
  }
  return s;
}

}  // namespace

int callStaticInt(JNIEnv* env, const char* classPath, const char* method) {
  jclass cls = findTestClass(env, classPath);
  if (!cls) return -1;
  // Stays -1 when the method is not found, the same value as for a missing class, so a Java method
  // that can itself return -1 is told apart only by the recorded failure.
  int result = -1;
  if (jmethodID id = findTestMethod(env, cls, method, "()I")) {
    result = env->CallStaticIntMethod(cls, id);
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
      ADD_FAILURE() << method << " threw";
    }
  }
  env->DeleteLocalRef(cls);
  return result;
}

int callStaticIntWithString(JNIEnv* env, const char* classPath, const char* method, const char* argument) {
  jclass cls = findTestClass(env, classPath);
  if (!cls) return -1;
  int result = -1;
  if (jmethodID id = findTestMethod(env, cls, method, "(Ljava/lang/String;)I")) {
    jstring text = javaString(env, argument);
    // The call is skipped when the string could not be made; javaString has then already recorded
    // the failure.
    if (text) result = env->CallStaticIntMethod(cls, id, text);
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
      ADD_FAILURE() << method << " threw";
    }
    env->DeleteLocalRef(text);
  }
  env->DeleteLocalRef(cls);
  return result;
}

bool callStaticVoidWithString(JNIEnv* env, const char* classPath, const char* method, const char* argument) {
  jclass cls = findTestClass(env, classPath);
  if (!cls) return false;
  bool ok = false;
  if (jmethodID id = findTestMethod(env, cls, method, "(Ljava/lang/String;)V")) {
    jstring text = javaString(env, argument);
    if (text) env->CallStaticVoidMethod(cls, id, text);
    // The exception state is read before it is cleared. A throw only makes the result false here
    // and, unlike in the int helpers, records no test failure.
    ok = text && !env->ExceptionCheck();
    env->ExceptionClear();
    env->DeleteLocalRef(text);
  }
  env->DeleteLocalRef(cls);
  return ok;
}

void callStaticVoid(JNIEnv* env, const char* classPath, const char* method) {
  jclass cls = findTestClass(env, classPath);
  if (!cls) return;
  if (jmethodID id = findTestMethod(env, cls, method, "()V")) {
    env->CallStaticVoidMethod(cls, id);
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
      ADD_FAILURE() << method << " threw";
    }
  }
  env->DeleteLocalRef(cls);
}

LocalRefWatch::LocalRefWatch(JNIEnv* env) : env_(env) {
  // Throws away earlier output, so that finish returns only what was printed under the watch.
  takeJvmOutput();
  // The frame declares room for one local reference. Code that keeps many more alive goes past
  // that, and the VM's JNI checks, turned on at creation, print a warning.
  if (env_->PushLocalFrame(1) != 0) {
    env_->ExceptionClear();
    open_ = false;
    ADD_FAILURE() << "cannot open a local frame";
  }
}

LocalRefWatch::~LocalRefWatch() {
  // Closes the frame if the test has not, since frames must be popped in step with their pushes.
  if (open_) finish();
}

std::string LocalRefWatch::finish() {
  if (open_) {
    // The check runs as a JNI function returns; make sure one has run after the code under watch.
    env_->ExceptionCheck();
    // Frees the local references made since the frame was opened, so none of them may be used
    // afterwards. A second finish skips this and returns only newer output.
    env_->PopLocalFrame(nullptr);
    open_ = false;
  }
  return takeJvmOutput();
}
