// The screenshots' own thread.
#include "render/screenshot_queue.h"

#include <utility>

namespace game {

// Pictures pass from callers of Add to one worker thread through a queue guarded by mutex_, and
// changed_ signals both new work and finished work. Run saves each picture with the lock released,
// so Add never waits for a write. Destruction sets stopping_ and joins, which lasts until Run has
// emptied the queue.
ScreenshotQueue::~ScreenshotQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool ScreenshotQueue::Add(std::shared_ptr<const ViewPicture> picture, const std::string& folder) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (jobs_.size() >= kMaxWaiting) return false;
        jobs_.push_back(Job{std::move(picture), folder});
        // The thread starts with the first picture: a game that takes none never has it.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    changed_.notify_all();
    return true;
}

void ScreenshotQueue::Finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !writing_; });
}

void ScreenshotQueue::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return; // stopping, and nothing left to write
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the pop, so Finish cannot see an empty queue while this
        // picture is still unwritten.
        writing_ = true;
        lock.unlock();
        std::string path, error;
        const bool saved = SavePicture(*job.picture, job.folder, path, error);
        ReportScreenshot(saved, path, error);
        lock.lock();
        writing_ = false;
        changed_.notify_all();
    }
}

} // namespace game
