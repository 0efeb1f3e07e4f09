#pragma once
// The racers' comments window without a window: the six racers of the selected race with their
// names and placing rates from the models, the pages to fetch (the comments page, then the six
// photos), and what each page that comes back changes. The desktop window submits the requests
// to a background fetcher and hands every completion back here on the user-interface thread.
#include "platform/fetcher.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

struct Engine;
class WebSites;

// FetchTag::kind of the window's pages; a photo's kind is CommentPhoto + boat.
inline constexpr int kCommentPage = 20;
inline constexpr int kCommentPhoto = 30;

struct CommentRacer {
    QString SensyuNo;
    QString name;       // lblName
    QString rentanritu; // lblRentanritu: three lines of placing rates
    QString comment;    // lblComment
    QByteArray photo;   // the photo as fetched (empty until it arrives or when there is none)
};

class CommentWindowModel {
public:
    enum class State {
        Waiting,      // the page has not come back yet
        Shown,        // the comments are shown
        NotPublished, // no page for this race (404), or a page without comments
        Unreachable,  // the site did not answer with a page
    };

    static const QString kWaitingText;      // "しばらくお待ちください！"
    static const QString kNotPublishedText;
    static const QString kUnreachableText;

    // The racers of race `raceNo` of the program model; the pages from the sites (today's pit
    // report and photos, or the old mobile page with its photos when the sites say so).
    CommentWindowModel(const Engine& e, const WebSites& sites, int raceNo);

    int RaceNo() const { return tag_.raceNo; }
    // The comments page first, then the photos of the racers the program names.
    std::vector<FetchRequest> Requests() const;

    // Applies a completion. False (nothing changed) when it is for another race than this
    // window's, or another race is selected by now (`current`), or the page was already applied.
    bool Apply(const FetchCompletion& c, const RaceSelection& current);

    State state() const { return state_; }
    // The notice over the window, empty once the comments are shown.
    QString Message() const;
    const CommentRacer& racer(int boat) const { return racers_[size_t(boat)]; }

private:
    FetchTag tag_;
    bool legacy_ = false;
    QString placeholder_;
    QString pageAddress_;
    std::array<QString, 7> photoAddress_;
    std::array<CommentRacer, 7> racers_;
    State state_ = State::Waiting;
};

// The fetch for the window's background fetcher: a photo the network does not give comes from
// the page cache when a copy is there. `fetch` defaults to FetchUrlBytes.
FetchFunction CommentFetch(const PageCache* cache, FetchFunction fetch = {});

// "１着率　" + p1 + line break + "２着率　" + p2 + line break + "３着率　" + p3, each rate
// formatted "0.0", right-aligned in five characters, followed by "%".
QString RentanrituText(float p1, float p2, float p3);
