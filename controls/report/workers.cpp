#include "workers.h"
#include <thread>
#include <vector>

namespace report {

class AsideFinisher {
public:
    static void finish(AsideWork& w)
    {
        {
            std::lock_guard lock(w.m_mutex);
            w.m_done = true;
        }
        w.m_cv.notify_all();
    }
};

void AsideWork::wait()
{
    std::unique_lock lock(m_mutex);
    m_cv.wait(lock, [this] { return m_done; });
}

namespace {

// Idle threads kept beyond this many end: enough for a few reports written at once.
constexpr size_t kKeptIdle = 16;

struct Worker {
    std::mutex mutex;
    std::condition_variable cv;
    std::function<void()> work;
    std::shared_ptr<AsideWork> done;
    bool given = false;
};

struct Pool {
    std::mutex mutex;
    std::vector<Worker*> idle;
};

// Never destroyed: kept threads may still wait on it while the program ends.
Pool& pool()
{
    static Pool* p = new Pool;
    return *p;
}

void serve(Worker* w)
{
    while (true) {
        std::function<void()> work;
        std::shared_ptr<AsideWork> done;
        {
            std::unique_lock lock(w->mutex);
            w->cv.wait(lock, [w] { return w->given; });
            w->given = false;
            work = std::move(w->work);
            done = std::move(w->done);
        }
        work();
        work = nullptr;
        // Idle again before the work is told done, so that work handed on right after it
        // finds this thread instead of starting another.
        bool kept;
        {
            std::lock_guard lock(pool().mutex);
            kept = pool().idle.size() < kKeptIdle;
            if (kept) pool().idle.push_back(w);
        }
        AsideFinisher::finish(*done);
        if (!kept) {
            delete w;
            return;
        }
    }
}

} // namespace

std::shared_ptr<AsideWork> runAside(std::function<void()> work)
{
    auto done = std::make_shared<AsideWork>();
    Worker* w = nullptr;
    {
        std::lock_guard lock(pool().mutex);
        if (!pool().idle.empty()) {
            w = pool().idle.back();
            pool().idle.pop_back();
        }
    }
    if (!w) {
        w = new Worker;
        std::thread(serve, w).detach();
    }
    {
        std::lock_guard lock(w->mutex);
        w->work = std::move(work);
        w->done = done;
        w->given = true;
    }
    w->cv.notify_one();
    return done;
}

} // namespace report
