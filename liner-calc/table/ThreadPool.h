// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fixed set of threads that run jobs in the order they are started; the starter waits for
// each job it needs, in any order, and may ask whether one is done without waiting.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace liner::cli {

class ThreadPool {
 public:
  // A piece of work, run once on one of the threads. It stays the starter's: it must outlive
  // its run, which the starter makes sure of by waiting for it.
  class Job {
   public:
    virtual void Run() = 0;

   protected:
    Job() = default;
    ~Job() = default;
    Job(const Job&) = default;
    Job& operator=(const Job&) = default;

   private:
    friend class ThreadPool;
    bool done_ = false;  // under the pool's mutex
  };

  explicit ThreadPool(unsigned count);
  // Ends the threads once no job is queued: every job started is run.
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  unsigned count() const { return static_cast<unsigned>(threads_.size()); }
  // Queues `job` (again, when it has run before) behind the jobs started before it.
  void Start(Job& job);
  // Waits until `job` has run.
  void Wait(const Job& job);
  // True when `job` has run.
  bool Done(const Job& job);

 private:
  void Work(const std::stop_token& stop);

  std::mutex mutex_;
  std::condition_variable_any ready_;
  std::condition_variable done_;
  std::deque<Job*> queue_;
  std::vector<std::jthread> threads_;  // last: joined before the rest goes
};

// The CPUs this process may run on (its affinity, as taskset or a container's cpuset leaves
// it, not the machine's cores), at least 1 and at most 1024, the most threads --jobs takes.
unsigned UsableCpus();

}  // namespace liner::cli
