/*
 * Formats printf-style messages and hands each finished line to the installed sink, or to standard
 * error when there is none. The public logging functions only pack their arguments and pass them
 * to emit. One non-recursive mutex guards the sink and stays held while a line is delivered, so a
 * sink must not log or replace the sink itself.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace engine {
namespace {

std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}

LogSink& sink() {
  static LogSink s;
  return s;
}

// Debug lines come every frame from some callers (the hero's aim); standard error shows them only on request.
bool debugToStderr() {
  // Read once, on first use, so later changes to the environment have no effect; unset, empty and
  // exactly "0" mean off.
  static const bool on = [] {
    const char* v = std::getenv("QUELLMOOR_DEBUG_LOG");
    return v && *v && std::strcmp(v, "0") != 0;
  }();
  return on;
}

void emit(LogLevel level, const char* tag, const char* fmt, va_list args) {
  if (level == LogLevel::Debug && !debugToStderr()) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (!sink()) return;
  }
  va_list copy;
  // Measuring uses up a va_list, so it works on a copy and leaves args for the second pass.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string text;
  // n leaves out the terminator: "abc" gives 3, and size() + 1 below makes room for it.
  if (n > 0) {
    text.resize(static_cast<size_t>(n));
    std::vsnprintf(text.data(), text.size() + 1, fmt, args);
  }
  std::lock_guard<std::mutex> lock(sinkMutex());
  if (sink()) {
    sink()(level, tag ? tag : "", text);
  } else {
    std::fprintf(stderr, "[%s] %s: %s\n", logLevelName(level), tag ? tag : "", text.c_str());
  }
}

}  // namespace

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warn";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void logMessage(LogLevel level, const char* tag, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  emit(level, tag, fmt, args);
  va_end(args);
}

void logDebug(const char* tag, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  emit(LogLevel::Debug, tag, fmt, args);
  va_end(args);
}

void logWarn(const char* tag, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  emit(LogLevel::Warn, tag, fmt, args);
  va_end(args);
}

void logError(const char* tag, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  emit(LogLevel::Error, tag, fmt, args);
  va_end(args);
}

void setLogSink(LogSink s) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  sink() = std::move(s);
}

}  // namespace engine
