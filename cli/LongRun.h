// A long run on the command line: Ctrl-C stops it and keeps what it has
// done, and while it runs a line on standard error, when that is a
// terminal, says how far it has come.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace cli {

// While it lives, the first SIGINT sets `stop` and gives the signal back its
// earlier action, so that a second Ctrl-C ends the process as ever. A SIGINT
// that whoever started us ignores (a background job, nohup) stays ignored.
// One at a time.
class TInterruptStop {
 public:
  explicit TInterruptStop(std::atomic<bool>& stop);
  ~TInterruptStop();
  TInterruptStop(const TInterruptStop&) = delete;
  TInterruptStop& operator=(const TInterruptStop&) = delete;

  // A SIGINT came and set stop.
  bool Caught() const;

 private:
  bool installed_ = false;
};

// While it lives, and only when standard error is a terminal, shows the
// line `text` gives (from the seconds since it began) on standard error,
// rewritten in place a few times a second after the first half second; the
// line is cleared at the end. Nothing goes to a file or a pipe.
class TProgressLine {
 public:
  explicit TProgressLine(std::function<std::string(double seconds)> text);
  ~TProgressLine();
  TProgressLine(const TProgressLine&) = delete;
  TProgressLine& operator=(const TProgressLine&) = delete;

 private:
  void Show();

  std::function<std::string(double)> text_;
  std::mutex guard_;
  std::condition_variable wake_;
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace cli
