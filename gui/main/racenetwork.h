#pragma once
// The race card timer's network pass in the desktop program: the pages go to the background
// fetcher, and each answer comes back to the user-interface thread through the event loop,
// where it is applied (or dropped when another race is selected by then).
#include "app/racenetpass.h"
#include "net/mOdds.h"
#include "platform/pagecache.h"

#include <QObject>
#include <functional>
#include <memory>

class AppContext;
class BackgroundFetcher;

class RaceNetwork : public QObject {
    Q_OBJECT
public:
    // `fetch` replaces the transfer (tests); by default the pages are fetched over HTTP.
    explicit RaceNetwork(AppContext& app, FetchFunction fetch = {}, QObject* parent = nullptr);
    ~RaceNetwork() override;

    // Whether the computer is online; replaceable for tests.
    std::function<bool()> isOnline;

    mOdds& odds() { return odds_; }
    int Pending() const;

public Q_SLOTS:
    // One network pass over the selected race; returns at once.
    void pass();

Q_SIGNALS:
    // A page changed what the windows show.
    void applied(NetApplied what);

private:
    void apply(const FetchCompletion& c);

    AppContext& app_;
    mOdds odds_;
    QString dayKey_;
    PageCache cache_; // every page fetched whole is kept in the user's page cache
    std::unique_ptr<BackgroundFetcher> fetcher_;
};
