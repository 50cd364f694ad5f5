#pragma once
// A few threads that run jobs handed to them, oldest first. For work that must not hold up
// the game's thread (syncing files, checking pictures) and reports back by itself: a job
// hands its result to whoever waits for it, under that one's own lock. Threads start with the
// first job. The pool's destructor drops the jobs no thread has started and waits for the
// running ones, so a job may use its owner as long as the pool is its owner's last member.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void run(std::function<void()> job);

private:
    void work();

    const int most_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::function<void()>> jobs_;
    int idle_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
