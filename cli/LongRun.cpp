#include "cli/LongRun.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <system_error>

namespace cli {

namespace {

std::atomic<bool>* gStop = nullptr;
struct sigaction gEarlier {};
volatile sig_atomic_t gCaught = 0;

extern "C" void OnInterrupt(int) {
  gCaught = 1;
  if (gStop != nullptr) gStop->store(true);
  ::sigaction(SIGINT, &gEarlier, nullptr);
}

// All of the bytes to standard error, as far as it takes them.
void WriteError(const std::string& bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const ssize_t n = ::write(STDERR_FILENO, bytes.data() + at, bytes.size() - at);
    if (n <= 0) return;
    at += static_cast<std::size_t>(n);
  }
}

}  // namespace

TInterruptStop::TInterruptStop(std::atomic<bool>& stop) {
  struct sigaction earlier {};
  if (::sigaction(SIGINT, nullptr, &earlier) != 0) return;
  if ((earlier.sa_flags & SA_SIGINFO) == 0 && earlier.sa_handler == SIG_IGN) return;
  gEarlier = earlier;
  gStop = &stop;
  gCaught = 0;
  struct sigaction sa {};
  sa.sa_handler = OnInterrupt;
  sigemptyset(&sa.sa_mask);
  installed_ = ::sigaction(SIGINT, &sa, nullptr) == 0;
}

TInterruptStop::~TInterruptStop() {
  if (!installed_) return;
  // The earlier action back, unless the handler has put it back already.
  ::sigaction(SIGINT, &gEarlier, nullptr);
  gStop = nullptr;
}

bool TInterruptStop::Caught() const { return gCaught != 0; }

TProgressLine::TProgressLine(std::function<std::string(double)> text) : text_(std::move(text)) {
  if (::isatty(STDERR_FILENO) != 1) return;
  try {
    thread_ = std::thread([this] { Show(); });
  } catch (const std::system_error&) {
    // No progress line only: the run goes on.
  }
}

TProgressLine::~TProgressLine() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard<std::mutex> lock(guard_);
    ending_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void TProgressLine::Show() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  std::unique_lock<std::mutex> lock(guard_);
  // A run that ends within half a second shows nothing.
  if (wake_.wait_until(lock, start + std::chrono::milliseconds(500), [this] { return ending_; }))
    return;
  bool shown = false;
  do {
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Back to the line's start, the text, and the rest of an older line cleared.
    WriteError("\r" + text_(seconds) + "\x1b[K");
    shown = true;
  } while (!wake_.wait_for(lock, std::chrono::milliseconds(250), [this] { return ending_; }));
  if (shown) WriteError("\r\x1b[K");
}

}  // namespace cli
