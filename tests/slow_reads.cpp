// A slow disk for the real game, preloaded (LD_PRELOAD): every open of a .bmp file waits first, as on a
// network share or a machine that swaps. The wait, in milliseconds, is read at each open from the file
// that SLOW_READS_DELAY names, so that a test can change it while the game runs; each such open is
// logged, its path a line, to the file that SLOW_READS_LOG names.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

using OpenFunction = int (*)(const char*, int, ...);
using OpenAtFunction = int (*)(int, const char*, int, ...);

OpenFunction nextOpen() {
  static auto next = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, "open"));
  return next;
}

long delayMs() {
  const char* name = std::getenv("SLOW_READS_DELAY");
  if (!name) return 0;
  const int file = nextOpen()(name, O_RDONLY | O_CLOEXEC);
  if (file < 0) return 0;
  char text[16] = {};
  const ssize_t n = read(file, text, sizeof text - 1);
  close(file);
  return n > 0 ? std::strtol(text, nullptr, 10) : 0;
}

void log(const char* path) {
  const char* name = std::getenv("SLOW_READS_LOG");
  if (!name) return;
  const int file = nextOpen()(name, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (file < 0) return;
  // One write a line: appends from several threads do not interleave.
  char line[4096];
  const size_t length = std::strlen(path);
  if (length + 1 < sizeof line) {
    std::memcpy(line, path, length);
    line[length] = '\n';
    [[maybe_unused]] const ssize_t written = write(file, line, length + 1);
  }
  close(file);
}

void slowDown(const char* path) {
  const size_t length = path ? std::strlen(path) : 0;
  if (length < 4 || std::strcmp(path + length - 4, ".bmp") != 0) return;
  log(path);
  const long ms = delayMs();
  timespec wait{ms / 1000, (ms % 1000) * 1000000};
  while (nanosleep(&wait, &wait) != 0) {
  }
}

mode_t modeOf(int flags, va_list arguments) {
  return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  slowDown(path);
  return nextOpen()(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  slowDown(path);
  static auto next = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, "open64"));
  return next(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  slowDown(path);
  static auto next = reinterpret_cast<OpenAtFunction>(dlsym(RTLD_NEXT, "openat"));
  return next(folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  slowDown(path);
  static auto next = reinterpret_cast<OpenAtFunction>(dlsym(RTLD_NEXT, "openat64"));
  return next(folder, path, flags, mode);
}
}
