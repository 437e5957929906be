#include "soak/SoakProcess.h"

#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <initializer_list>

#if defined(__SANITIZE_ADDRESS__)
#define QM_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_SOAK_ASAN 1
#endif
#endif
#ifdef QM_SOAK_ASAN
// From the sanitizer runtime (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();

// AddressSanitizer keeps freed blocks in a quarantine of 256 MiB by default, which fills over tens of thousands of
// frames and reads as a growing peak; a small one still catches a block used soon after it was freed. ASAN_OPTIONS
// still overrides it.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
  return "quarantine_size_mb=16";
}
#endif

namespace soak {

namespace {

// The frame being played and the seed, for the crash line.
volatile sig_atomic_t gFrame = 0;
uint64_t gSeed = 0;

void writeNumber(unsigned long long n) {
  char digits[24];
  int i = sizeof digits;
  do {
    digits[--i] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0 && i > 0);
  ssize_t ignored = ::write(STDERR_FILENO, digits + i, sizeof digits - i);
  (void)ignored;
}

void onCrash(int sig) {
  const char head[] = "\nsoak: crashed in frame ";
  ssize_t ignored = ::write(STDERR_FILENO, head, sizeof head - 1);
  writeNumber(static_cast<unsigned long long>(gFrame));
  const char mid[] = " with --seed ";
  ignored = ::write(STDERR_FILENO, mid, sizeof mid - 1);
  writeNumber(gSeed);
  ignored = ::write(STDERR_FILENO, "\n", 1);
  (void)ignored;
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

}  // namespace

void nameCrashesFor(uint64_t seed) {
  gSeed = seed;
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::signal(sig, onCrash);
}

void setCrashFrame(long frame) { gFrame = static_cast<sig_atomic_t>(frame); }

double peakResidentMiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double liveHeapMiB() {
#ifdef QM_SOAK_ASAN
  return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
  return static_cast<double>(::mallinfo2().uordblks) / (1024.0 * 1024.0);
#endif
}

}  // namespace soak
