// SPDX-License-Identifier: GPL-3.0-or-later
#include "liner-calc/table/ThreadPool.h"

namespace liner::cli {

ThreadPool::ThreadPool(unsigned count) {
  for (unsigned i = 0; i < count; ++i)
    threads_.emplace_back([this](const std::stop_token& stop) { Work(stop); });
}

ThreadPool::~ThreadPool() {
  for (std::jthread& thread : threads_) thread.request_stop();
  ready_.notify_all();
}  // the threads are joined here

void ThreadPool::Start(Job& job) {
  {
    const std::lock_guard lock(mutex_);
    job.done_ = false;
    queue_.push_back(&job);
  }
  ready_.notify_one();
}

void ThreadPool::Wait(const Job& job) {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return job.done_; });
}

bool ThreadPool::Done(const Job& job) {
  const std::lock_guard lock(mutex_);
  return job.done_;
}

void ThreadPool::Work(const std::stop_token& stop) {
  for (;;) {
    Job* job = nullptr;
    {
      std::unique_lock lock(mutex_);
      if (!ready_.wait(lock, stop, [&] { return !queue_.empty(); })) return;
      job = queue_.front();
      queue_.pop_front();
    }
    job->Run();
    {
      const std::lock_guard lock(mutex_);
      job->done_ = true;
    }
    done_.notify_all();
  }
}

}  // namespace liner::cli
