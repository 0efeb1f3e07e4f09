#pragma once
// Results of the earlier days of the meeting for every racer of the loaded program day.
#include <QDate>
#include <QHash>
#include <QString>

#include <functional>
#include <map>
#include <memory>

struct Engine;
class cKekkaFile;

// The earlier days' results blocks already read, for a caller that collects the statistics of
// many days in date order from the same files (the back-test): each stadium's block of each day
// is then read once instead of once for every later day of its meeting. Valid only while the
// files behind the dates stay the same.
class MeetingResultsCache {
public:
    // True when the block of stadium `code` (1-24) of `day` was kept; `block` is null for a file
    // or block that did not load.
    bool Find(const QDate& day, int code, std::shared_ptr<const cKekkaFile>* block) const;
    void Keep(const QDate& day, int code, std::shared_ptr<const cKekkaFile> block);
    void DropBefore(const QDate& day);
    // Called before a day the cache does not hold is read from the folder (the back-test puts
    // the earlier days' files there only then).
    std::function<void()> BeforeMiss;

private:
    std::map<QDate, QHash<int, std::shared_ptr<const cKekkaFile>>> days_;
};

// Rebuilds e.Meeting for stadium `code` (1-24): per racer of the day's program and per
// earlier day, up to two races (order, course, start timing, exhibition time), and the mean
// start timing and entry course over them. The results file of each earlier day is taken
// from the "Temp" folder ("k" + yymmdd + ".txt"), or else copied or extracted there from the
// text or archive found in `bangumiFolder`. A day without a usable file stays empty; nothing
// is ever reported to the user. With a cache, a day's block already kept there is taken from
// it, and every block read is kept.
void CollectMeetingStats(Engine& e, int code, const QString& bangumiFolder, MeetingResultsCache* cache = nullptr);
