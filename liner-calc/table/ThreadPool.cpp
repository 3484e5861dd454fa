// SPDX-License-Identifier: GPL-3.0-or-later
#include "liner-calc/table/ThreadPool.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>

namespace liner::cli {

// Runs queued jobs on a fixed number of threads, and tells how many processors the process may
// use. Start queues a job and wakes one thread; each thread loops in Work, taking the oldest job
// and running it unlocked, so that others can go on meanwhile. One mutex guards both the queue and
// the done marks that Wait and Done read.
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
      // After a stop request this still gives true while jobs are queued, so the queue is emptied
      // before the threads end.
      if (!ready_.wait(lock, stop, [&] { return !queue_.empty(); })) return;
      job = queue_.front();
      queue_.pop_front();
    }
    job->Run();
    {
      const std::lock_guard lock(mutex_);
      // From here on the starter may destroy the job, so it is not touched again.
      job->done_ = true;
    }
    done_.notify_all();
  }
}

unsigned UsableCpus() {
  constexpr int kMostJobs = 1024;
  // The kernel's set may be larger than a cpu_set_t (1024 CPUs): it says so (EINVAL), and a
  // set twice the size is asked for.
  for (int cpus = CPU_SETSIZE; cpus <= (1 << 22); cpus *= 2) {
    cpu_set_t* set = CPU_ALLOC(cpus);
    if (set == nullptr) break;
    const std::size_t size = CPU_ALLOC_SIZE(cpus);
    CPU_ZERO_S(size, set);
    const bool known = sched_getaffinity(0, size, set) == 0;
    const int count = known ? CPU_COUNT_S(size, set) : 0;
    CPU_FREE(set);
    if (known) return static_cast<unsigned>(std::clamp(count, 1, kMostJobs));
    if (errno != EINVAL) break;
  }
  // hardware_concurrency gives 0 when it cannot tell; the clamp makes that 1.
  return std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(kMostJobs));
}

}  // namespace liner::cli
