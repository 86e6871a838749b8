// Screenshots written off the game's loop: the frame is read back at once, and a thread of its own encodes
// and writes each picture in the order taken, so no tick waits for the encoder or the disk.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "render/screenshot.h"

namespace game {

class ScreenshotQueue {
public:
    // Pictures that may wait at once: each is the window's size in RGB, a few megabytes.
    static constexpr std::size_t kMaxWaiting = 8;

    ScreenshotQueue() = default;
    ScreenshotQueue(const ScreenshotQueue&) = delete;
    ScreenshotQueue& operator=(const ScreenshotQueue&) = delete;
    // Writes what still waits, then ends the thread.
    ~ScreenshotQueue();

    // Queues the picture for the folder; false (nothing queued) when kMaxWaiting pictures already wait.
    // Each written picture's path goes to stdout ("screenshot PATH"), each fault to stderr.
    bool Add(std::shared_ptr<const ViewPicture> picture, const std::string& folder);
    // Returns once every picture queued so far is written, or has failed.
    void Finish();

private:
    struct Job {
        std::shared_ptr<const ViewPicture> picture;
        std::string folder;
    };
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool writing_ = false; // a job taken off the queue is being written
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace game
