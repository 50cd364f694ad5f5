/*
 * Runs queued jobs on threads that are started on demand, up to a fixed number. The queue, the
 * idle count and the stop flag share one mutex, which a worker releases while its job runs, so a
 * job may itself queue another.
 */
#include "engine/base/WorkerPool.h"

#include <algorithm>

namespace engine {

// A count of zero or less still gives one thread; otherwise queued jobs would never run.
WorkerPool::WorkerPool(int threads) : most_(std::max(1, threads)) {}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Jobs not yet started are dropped here; the joins below wait for those already running.
        jobs_.clear();
    }
    queued_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void WorkerPool::run(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // A thread more only while every one is busy.
        if (idle_ == 0 && static_cast<int>(threads_.size()) < most_) threads_.emplace_back([this] { work(); });
    }
    queued_.notify_one();
}

void WorkerPool::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        ++idle_;
        queued_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        --idle_;
        if (stopping_) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        job = nullptr;  // what it holds goes before the next one starts
        lock.lock();
    }
}

}  // namespace engine
