#pragma once
// Threads kept for the report writers' side work. Starting a thread for each file of each report
// cost about as much as writing a small report's cells; a kept thread takes the next work at once.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace report {

// Work handed aside; wait() returns once it has run.
class AsideWork {
public:
    void wait();

private:
    friend class AsideFinisher;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
};

// Runs `work` on a kept thread that is idle, or on a new one when none is: work handed here never
// waits for other work to end, so work may wait for work it handed aside itself, and reports
// written on several threads at once each get threads of their own.
std::shared_ptr<AsideWork> runAside(std::function<void()> work);

} // namespace report
