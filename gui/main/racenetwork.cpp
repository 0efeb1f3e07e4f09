#include "gui/main/racenetwork.h"

#include "app/appcontext.h"
#include "platform/fetcher.h"
#include "platform/online.h"

#include <QMetaObject>

RaceNetwork::RaceNetwork(AppContext& app, FetchFunction fetch, QObject* parent)
    : QObject(parent), isOnline([] { return IsOnline(); }), app_(app)
{
    // The sink runs on a worker thread: it only posts the completion to this object's thread.
    // The fetcher goes first in the destructor and calls no sink afterwards; posts still queued
    // then are discarded with this object.
    fetcher_ = std::make_unique<BackgroundFetcher>(
        [this](FetchCompletion c) {
            QMetaObject::invokeMethod(this, [this, c = std::move(c)] { apply(c); }, Qt::QueuedConnection);
        },
        FetchOptions{}, NetPassFetch(std::move(fetch)), &cache_);
}

// The fetcher first: it cancels the transfers and waits for its workers.
RaceNetwork::~RaceNetwork() { fetcher_.reset(); }

int RaceNetwork::Pending() const { return fetcher_->Pending(); }

void RaceNetwork::pass()
{
    KeepOddsOfTheDay(odds_, dayKey_, app_.engine);
    for (FetchRequest& r : PlanNetworkPass(app_.engine, odds_, app_.web, isOnline()))
        fetcher_->Submit(std::move(r));
}

void RaceNetwork::apply(const FetchCompletion& c)
{
    KeepOddsOfTheDay(odds_, dayKey_, app_.engine);
    const NetApplied what = ApplyNetResult(app_.engine, odds_, app_.windows, app_, c);
    if (what != NetApplied::Dropped && what != NetApplied::Refused)
        Q_EMIT applied(what);
}
