#include "ui/BackgroundJob.h"

#include <utility>

TBackgroundJob::TBackgroundJob(QObject* parent) : QObject(parent) {
  connect(&progress_, &QTimer::timeout, this, &TBackgroundJob::Progress);
}

TBackgroundJob::~TBackgroundJob() {
  // The work reads nothing of the window, but its result has nowhere to go;
  // the call it posted on ending goes with this object.
  if (!Running()) return;
  if (stop_) stop_();
  worker_.join();
}

void TBackgroundJob::SetProgressInterval(int ms) {
  progress_.setInterval(ms);
  if (ms <= 0) progress_.stop();
}

void TBackgroundJob::Launch(std::function<void()> run, std::function<void()> stop,
                            std::function<void()> ended) {
  // The thread first: when it cannot be had, nothing of the job is kept.
  worker_ = std::thread([this, run = std::move(run)] {
    run();
    QMetaObject::invokeMethod(this, &TBackgroundJob::Ended, Qt::QueuedConnection);
  });
  stop_ = std::move(stop);
  ended_ = std::move(ended);
  if (progress_.interval() > 0) progress_.start();
}

void TBackgroundJob::Stop() {
  if (Running() && stop_) stop_();
}

void TBackgroundJob::Ended() {
  if (!Running()) return;
  worker_.join();
  progress_.stop();
  stop_ = nullptr;
  const std::function<void()> ended = std::exchange(ended_, nullptr);
  if (ended) ended();
}
