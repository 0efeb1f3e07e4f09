#pragma once
// Fetches off the user-interface thread. Requests go to one worker thread per site (so one
// transfer per site at a time and a hanging site never holds up another); each result comes
// back through the completion sink, on the worker's thread, tagged with the race it was asked
// for. The desktop program posts it to the user-interface thread and drops it there when the
// race is no longer selected (IsStaleResult). No event loop is needed here.
#include "platform/http.h"
#include "platform/pagecache.h"

#include <QString>
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

// What a fetch was for.
struct FetchTag {
    QString kyoteijyoCode; // "01".."24"
    int raceNo = 0;        // 1..12
    QString raceDate;      // yyyymmdd
    int kind = 0;          // the caller's page kind
    bool operator==(const FetchTag&) const = default;
};

// The race the windows show now.
struct RaceSelection {
    QString kyoteijyoCode;
    int raceNo = 0;
    QString raceDate;
};

// True when a result for `tag` must not be applied to the selection: another stadium, race or
// day, or no race selected at all.
bool IsStaleResult(const FetchTag& tag, const RaceSelection& current);

struct FetchRequest {
    FetchTag tag;
    QString address;
};

struct FetchCompletion {
    FetchTag tag;
    QString address;
    FetchResult result;
};

using FetchFunction = std::function<FetchResult(const QString& address, const FetchOptions& options)>;
using CompletionSink = std::function<void(FetchCompletion)>;

// A completion sink that a thread without an event loop polls.
class CompletionQueue {
public:
    void Push(FetchCompletion c);
    std::vector<FetchCompletion> TakeAll(); // never waits for a transfer
    CompletionSink Sink() { return [this](FetchCompletion c) { Push(std::move(c)); }; }

private:
    std::mutex mutex_;
    std::vector<FetchCompletion> items_;
};

class BackgroundFetcher {
public:
    // With a cache, every page fetched whole is kept there before the sink hears of it.
    explicit BackgroundFetcher(CompletionSink sink, FetchOptions options = {}, FetchFunction fetch = {},
                               const PageCache* cache = nullptr);
    // Abandons queued requests, cancels transfers in flight and waits for the workers; the sink
    // is not called afterwards.
    ~BackgroundFetcher();
    BackgroundFetcher(const BackgroundFetcher&) = delete;
    BackgroundFetcher& operator=(const BackgroundFetcher&) = delete;

    // Queues the request and returns at once. A request equal to one still waiting in the
    // queue is not queued twice.
    void Submit(FetchRequest request);
    // Requests queued or in flight.
    int Pending() const;

private:
    struct Worker;
    void run(Worker* w);

    CompletionSink sink_;
    FetchOptions options_;
    FetchFunction fetch_;
    const PageCache* cache_ = nullptr;
    std::atomic<bool> stopping_{false};
    std::atomic<int> pending_{0};
    mutable std::mutex mutex_;
    std::map<QString, std::unique_ptr<Worker>> workers_; // by site
};
