#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

// printf-style log lines with a tag. On the desktop they go to standard error (debug lines only when
// QUELLMOOR_DEBUG_LOG is set); tests install a sink to read them all.
void logMessage(LogLevel level, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
void logDebug(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void logWarn(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void logError(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

using LogSink = std::function<void(LogLevel level, const std::string& tag, const std::string& text)>;

// Replaces where lines go; an empty sink restores standard error. Safe to call from any thread.
void setLogSink(LogSink sink);

const char* logLevelName(LogLevel level);

}  // namespace engine
