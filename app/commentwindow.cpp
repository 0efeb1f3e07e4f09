/*
 * Keeps the racer comment window's content apart from any widget. The constructor reads the six
 * racers from the engine's program and racer models and works out the comments page and photo
 * addresses. Requests turns those into fetch requests tagged with the race and a kind, and Apply
 * folds each completion back in. The page moves the state out of Waiting once; photos fill in one
 * by one. CommentFetch wraps the fetch so that a failed photo can come from the page cache.
 */
#include "app/commentwindow.h"

#include "app/racenetpass.h"
#include "common/format.h"
#include "engine/engine.h"
#include "net/pagetext.h"
#include "net/racercomments.h"
#include "platform/websites.h"

#include <QFile>

const QString CommentWindowModel::kWaitingText = QStringLiteral("しばらくお待ちください！");
const QString CommentWindowModel::kNotPublishedText = QStringLiteral("このレースの選手コメントは公開されていません。");
const QString CommentWindowModel::kUnreachableText = QStringLiteral("選手コメントを取得できませんでした。");

namespace {

QString rateField(float rate)
{
    // One decimal, padded on the left to five characters, then a percent sign, e.g. 5.0 gives "
    // 5.0%".
    return Format(rate, QStringLiteral("0.0")).rightJustified(5, QLatin1Char(' ')) + QLatin1Char('%');
}

} // namespace

QString RentanrituText(float p1, float p2, float p3)
{
    return QStringLiteral("１着率　") + rateField(p1) + QLatin1Char('\n') + QStringLiteral("２着率　") + rateField(p2)
        + QLatin1Char('\n') + QStringLiteral("３着率　") + rateField(p3);
}

FetchFunction CommentFetch(const PageCache* cache, FetchFunction fetch)
{
    if (!fetch)
        fetch = [](const QString& address, const FetchOptions& options) { return FetchUrlBytes(address, options); };
    return [cache, fetch](const QString& address, const FetchOptions& options) {
        FetchResult r = fetch(address, options);
        // The network result stands when it succeeded, when there is no cache, when the address is
        // no ".jpg" (the comments page never falls back), or when the fetch was cancelled.
        if (r.ok || !cache || !address.endsWith(QLatin1String(".jpg")) || (options.cancel && options.cancel->load()))
            return r;
        const QString copy = cache->UrlCacheFile(address);
        if (copy.isEmpty())
            return r;
        QFile f(copy);
        if (f.open(QIODevice::ReadOnly)) {
            r.body = f.readAll();
            // An empty cached copy still counts as a failure.
            r.ok = !r.body.isEmpty();
        }
        return r;
    };
}

CommentWindowModel::CommentWindowModel(const Engine& e, const WebSites& sites, int raceNo)
    : legacy_(sites.LegacyComments), placeholder_(MobilePlaceholderMarker(sites))
{
    const cBangumiFile& b = e.Bangumi;
    tag_.kyoteijyoCode = b.KyoteijyoCode();
    tag_.raceNo = raceNo;
    tag_.raceDate = CompactRaceDate(b.RaceDate());
    for (int boat = 1; boat <= 6; ++boat) {
        // Both arrays are indexed by boat 1..6; index 0 is never used.
        CommentRacer& r = racers_[size_t(boat)];
        r.SensyuNo = b.SensyuNo(raceNo, boat);
        const QString n = r.SensyuNo.trimmed();
        // An empty seat keeps an empty photo address, so Requests asks for no photo for it.
        if (n.isEmpty())
            continue;
        r.name = e.Sensyu.NameKanji(r.SensyuNo).trimmed();
        // A newcomer the racer file does not know yet keeps the name the program gives.
        if (r.name.isEmpty())
            r.name = b.SensyuName(raceNo, boat).trimmed();
        r.rentanritu = RentanrituText(e.Sensyu.Nyuchakuritu(r.SensyuNo, 1), e.Sensyu.Nyuchakuritu(r.SensyuNo, 2),
                                      e.Sensyu.Nyuchakuritu(r.SensyuNo, 3));
        photoAddress_[size_t(boat)] = legacy_ ? MobilePhotoUrl(sites, n) : RacerPhotoUrl(sites, n);
    }
    const QDate day = QDate::fromString(tag_.raceDate, QStringLiteral("yyyyMMdd"));
    if (legacy_) {
        // The old page is named after the meeting's first day.
        const QDate first = day.addDays(1 - qMax(1, b.TotalDay()));
        pageAddress_ = MobileCommentUrl(sites, tag_.kyoteijyoCode, first, day, raceNo);
    } else {
        pageAddress_ = PitReportUrl(sites, tag_.kyoteijyoCode, raceNo, tag_.raceDate);
    }
}

std::vector<FetchRequest> CommentWindowModel::Requests() const
{
    std::vector<FetchRequest> out;
    // Without a race number, stadium or date there is nothing to ask for.
    if (tag_.raceNo < 1 || tag_.kyoteijyoCode.isEmpty() || tag_.raceDate.isEmpty())
        return out;
    FetchTag t = tag_;
    t.kind = kCommentPage;
    out.push_back({t, pageAddress_});
    for (int boat = 1; boat <= 6; ++boat) {
        if (photoAddress_[size_t(boat)].isEmpty())
            continue;
        t.kind = kCommentPhoto + boat;
        out.push_back({t, photoAddress_[size_t(boat)]});
    }
    return out;
}

bool CommentWindowModel::Apply(const FetchCompletion& c, const RaceSelection& current)
{
    FetchTag own = c.tag;
    // The constructor sets no kind on tag_, so the completion's kind is cleared before the two
    // tags are compared.
    own.kind = 0;
    if (own != tag_ || IsStaleResult(c.tag, current))
        return false;
    if (c.tag.kind == kCommentPage) {
        // Only the first page completion is applied; a later one changes nothing.
        if (state_ != State::Waiting)
            return false;
        if (!c.result.ok) {
            // Only a 404 means the race has no page; any other failure counts as the site not
            // answering.
            state_ = c.result.status == 404 ? State::NotPublished : State::Unreachable;
            return true;
        }
        const RacerComments comments = legacy_ ? ReadMobileComments(MobilePageText(c.result.body), placeholder_)
                                               : ReadPitReport(c.result.body, tag_.kyoteijyoCode, tag_.raceNo, tag_.raceDate);
        bool any = false;
        for (int boat = 1; boat <= 6; ++boat) {
            racers_[size_t(boat)].comment = comments.comment[size_t(boat)];
            any = any || !comments.comment[size_t(boat)].isEmpty();
        }
        // The page has to say it is published and hold at least one non-empty comment.
        state_ = comments.published && any ? State::Shown : State::NotPublished;
        return true;
    }
    const int boat = c.tag.kind - kCommentPhoto;
    // A failed photo, or one whose address no longer matches the boat's, is dropped and the
    // racer's photo stays empty.
    if (boat < 1 || boat > 6 || c.address != photoAddress_[size_t(boat)] || !c.result.ok)
        return false;
    racers_[size_t(boat)].photo = c.result.body;
    return true;
}

QString CommentWindowModel::Message() const
{
    switch (state_) {
    case State::Waiting: return kWaitingText;
    case State::NotPublished: return kNotPublishedText;
    case State::Unreachable: return kUnreachableText;
    case State::Shown: break;
    }
    // Once shown, no notice.
    return {};
}
