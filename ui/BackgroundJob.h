// A piece of a window's work off the window's thread: started with the work
// and a way to ask it to stop, its progress looked at on the window's thread
// while it runs, and what it returned (or threw) handed back on the window's
// thread once it has ended. A job that is still running when its owner goes
// is asked to stop and waited for; its result then goes nowhere.
#pragma once

#include <QObject>
#include <QTimer>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <thread>

class TBackgroundJob : public QObject {
  Q_OBJECT

 public:
  explicit TBackgroundJob(QObject* parent = nullptr);
  ~TBackgroundJob() override;

  // While a job runs, Progress comes every `ms` milliseconds; 0: never.
  void SetProgressInterval(int ms);

  // Runs `work` on a thread of its own; `stop` asks it to end early. Once it
  // has ended, `done` gets its result, on this object's thread, with
  // Running() false by then. Throws std::system_error when no thread can be
  // had; nothing has started then. One job at a time: false, and nothing
  // started, while one runs.
  template <typename T>
  bool Start(std::function<T()> work, std::function<void()> stop, std::function<void(std::future<T>)> done) {
    if (Running()) return false;
    auto task = std::make_shared<std::packaged_task<T()>>(std::move(work));
    auto result = std::make_shared<std::future<T>>(task->get_future());
    Launch([task] { (*task)(); }, std::move(stop),
           [result, done = std::move(done)] { done(std::move(*result)); });
    return true;
  }

  bool Running() const { return worker_.joinable(); }

 public slots:
  // Asks the running job to end early; its result comes as ever.
  void Stop();

 signals:
  // While the job runs: time to show how far it has come.
  void Progress();

 private:
  void Launch(std::function<void()> run, std::function<void()> stop, std::function<void()> ended);
  void Ended();

  std::thread worker_;
  std::function<void()> stop_;
  std::function<void()> ended_;
  QTimer progress_;
};
