/*
 * Runs fetches on one worker thread per site key, each with its own queue and wake-up signal, all
 * under one shared mutex. Submit creates a site's worker on first use and queues the request. The
 * worker pops it, fetches with the shared options, stores a whole page in the cache, then hands
 * the completion to the sink.
 */
#include "platform/fetcher.h"

#include <condition_variable>
#include <thread>

bool IsStaleResult(const FetchTag& tag, const RaceSelection& current)
{
    // The page kind is not compared, so a result of any kind for the selected race is applied.
    if (current.raceNo < 1 || current.kyoteijyoCode.isEmpty())
        return true;
    return tag.kyoteijyoCode != current.kyoteijyoCode || tag.raceNo != current.raceNo
        || tag.raceDate != current.raceDate;
}

void CompletionQueue::Push(FetchCompletion c)
{
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(c));
}

std::vector<FetchCompletion> CompletionQueue::TakeAll()
{
    std::vector<FetchCompletion> out;
    std::lock_guard lock(mutex_); // held by writers only for a push
    out.swap(items_);
    return out;
}

struct BackgroundFetcher::Worker {
    std::deque<FetchRequest> queue;
    std::condition_variable wake;
    std::thread thread;
};

BackgroundFetcher::BackgroundFetcher(CompletionSink sink, FetchOptions options, FetchFunction fetch,
                                     const PageCache* cache)
    : sink_(std::move(sink)), options_(options), fetch_(fetch ? std::move(fetch) : FetchFunction(FetchUrlBytes)),
      cache_(cache)
{
    // The options' cancel points at stopping_, so the flag set in the destructor reaches a
    // transfer already in flight.
    options_.cancel = &stopping_;
}

BackgroundFetcher::~BackgroundFetcher()
{
    {
        // The flag is set under the mutex so that a worker between its predicate check and its
        // wait cannot miss the wake-up. The joins run after the lock is released, since a waking
        // worker needs that mutex.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (auto& [site, w] : workers_)
            w->wake.notify_all();
    }
    for (auto& [site, w] : workers_)
        if (w->thread.joinable())
            w->thread.join();
}

void BackgroundFetcher::Submit(FetchRequest request)
{
    std::lock_guard lock(mutex_);
    if (stopping_)
        return;
    const QString site = SiteKeyOf(request.address);
    auto& w = workers_[site];
    if (!w) {
        w = std::make_unique<Worker>();
        w->thread = std::thread([this, raw = w.get()] { run(raw); });
    }
    // Only waiting requests are compared, so a request already taken by the worker can be queued
    // again.
    for (const FetchRequest& q : w->queue)
        if (q.tag == request.tag && q.address == request.address)
            return;
    w->queue.push_back(std::move(request));
    ++pending_;
    w->wake.notify_one();
}

int BackgroundFetcher::Pending() const
{
    return pending_.load();
}

void BackgroundFetcher::run(Worker* w)
{
    for (;;) {
        FetchRequest request;
        {
            std::unique_lock lock(mutex_);
            w->wake.wait(lock, [&] { return stopping_ || !w->queue.empty(); });
            if (stopping_)
                return;
            request = std::move(w->queue.front());
            w->queue.pop_front();
        }
        FetchCompletion done{request.tag, request.address, fetch_(request.address, options_)};
        // A transfer that ends after stopping has begun is not reported or cached.
        if (stopping_)
            return;
        if (cache_ && done.result.ok)
            cache_->Store(request.address, done.result.body);
        sink_(std::move(done));
        --pending_;
    }
}
