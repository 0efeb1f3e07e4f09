// The racers' comments window without a window, over the demo folder (stadium 24, 6 January
// 2024, day 6 of a meeting that began on 1 January), with the real pit report page moved onto
// the demo's race.
#include "app/commentwindow.h"
#include "app/racedisp.h"
#include "app/racenetpass.h"
#include "app/selection.h"
#include "display/racewindows.h"
#include "engine/engine.h"
#include "platform/pagecache.h"
#include "platform/programfolder.h"
#include "platform/websites.h"
#include "support/demopages.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The stadium code and race day that every fetch tag here carries; completions built with other
// values are not this window's answers.
const QString kCode = QStringLiteral("24");
const QString kDate = QStringLiteral("20240106");
// The race the window is opened for: Demo selects it, and the pit report page is moved onto it.
constexpr int kRace = 4;

// Builds an engine over a temporary copy of the demo folder. The folder and the engine come first,
// then the race card and grids, then the stadium load and the race choice. Sites point at a local
// server so that the request addresses can be compared as whole strings.
struct Demo {
    Demo()
    {
        // Each file of the demo folder is copied into the temporary directory, so the tests run on
        // a copy that goes away with the fixture.
        const QDir demo(TestDataDir() + QStringLiteral("/../../demo"));
        for (const QString& name : demo.entryList(QDir::Files))
            QFile::copy(demo.filePath(name), tmp.filePath(name));
        folder = std::make_unique<ProgramFolder>(tmp.path());
        e = std::make_unique<Engine>(*folder, ui);
        w.raceCard.Load(0);
        w.focus.EnsureGrids();
        // The result is kept rather than asserted here; each test asserts it before it uses the
        // engine.
        loaded = LoadStadium(*e, 24, tmp.path());
        ChooseRace(*e, w, hooks, kRace);
        sites = WebSites::AllAt(QStringLiteral("http://127.0.0.1:8080"));
    }
    // Gives the racer numbers of boats 1 to 6 of the race, in boat order, trimmed so they match
    // the request addresses and the moved page.
    QStringList racers() const
    {
        QStringList r;
        for (int f = 1; f <= 6; ++f)
            r << e->Bangumi.SensyuNo(kRace, f).trimmed();
        return r;
    }
    // Reads a stored real pit report and rewrites it for kRace, kCode, kDate and the demo's
    // racers, so the page the model parses fits the window's race and boats.
    QByteArray pitReport() const
    {
        return MovePage(ReadAll(RealData(QStringLiteral("html/comments/pitreport_05_12R_20260918_g1.html"))), kRace,
                        kCode, kDate, racers());
    }
    // Builds an answer as the fetcher delivers it, tagged with stadium, race, date and kind. A
    // body is kept only on status 200. For example, completion(kCommentPage, {}, 404) has ok
    // false, status 404 and an empty body; status 0 stands for no answer at all.
    FetchCompletion completion(int kind, const QByteArray& body, int status = 200, int raceNo = kRace) const
    {
        FetchCompletion c;
        c.tag = FetchTag{kCode, raceNo, kDate, kind};
        c.result.ok = status == 200;
        c.result.status = status;
        if (c.result.ok)
            c.result.body = body;
        return c;
    }

    QTemporaryDir tmp;
    RecordingUi ui;
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<Engine> e;
    RaceWindows w;
    RaceHooks hooks;
    WebSites sites;
    bool loaded = false;
};

} // namespace

TEST(CommentWindow, RatesInFieldsOfFive)
{
    // Each rate sits right-aligned in a five-character field after its label: 12.5 gets one
    // leading space, 0.0 gets two and 100.0 gets none.
    EXPECT_EQ(RentanrituText(12.5f, 0.0f, 100.0f), QStringLiteral("１着率　 12.5%\n２着率　  0.0%\n３着率　100.0%"));
}

TEST(CommentWindow, RacersAndTheirPagesFromTheProgram)
{
    Demo d;
    ASSERT_TRUE(d.loaded);
    const QStringList racers = d.racers();
    // The same checks run for both sites: LegacyComments changes only the addresses, not the racer
    // data.
    for (bool legacy : {false, true}) {
        SCOPED_TRACE(legacy);
        d.sites.LegacyComments = legacy;
        const CommentWindowModel m(*d.e, d.sites, kRace);
        // Boat 6 is a newcomer the racer file does not know: the program's name stands in.
        EXPECT_TRUE(d.e->Sensyu.NameKanji(racers[5]).trimmed().isEmpty());
        EXPECT_EQ(m.state(), CommentWindowModel::State::Waiting);
        EXPECT_EQ(m.Message(), QStringLiteral("しばらくお待ちください！"));
        const auto requests = m.Requests();
        // The comment page comes first, then one photo per boat in boat order. Each photo's tag
        // kind is kCommentPhoto + boat, so an answer can be matched back to its boat.
        ASSERT_EQ(requests.size(), 7u);
        // The old page is named after the meeting's first day, 1 January.
        EXPECT_EQ(requests[0].address,
                  legacy ? QStringLiteral("http://127.0.0.1:8080/race/24_20240101.php?day=20240106&jyo=24&rno=04&type=program")
                         : QStringLiteral("http://127.0.0.1:8080/owpc/pc/race/pitreport?rno=4&jcd=24&hd=20240106"));
        EXPECT_EQ(requests[0].tag, (FetchTag{kCode, kRace, kDate, kCommentPage}));
        for (int boat = 1; boat <= 6; ++boat) {
            const QString n = racers[boat - 1];
            // Legacy photo addresses put the racer number's first two characters in front as a
            // folder.
            EXPECT_EQ(requests[size_t(boat)].address,
                      legacy ? QStringLiteral("http://127.0.0.1:8080/profile/%1/%2.jpg").arg(n.left(2), n)
                             : QStringLiteral("http://127.0.0.1:8080/racerphoto/%1.jpg").arg(n));
            EXPECT_EQ(requests[size_t(boat)].tag.kind, kCommentPhoto + boat);
            const QString known = d.e->Sensyu.NameKanji(n).trimmed();
            // A racer missing from the racer file is named from the program, so no name is ever
            // empty.
            EXPECT_EQ(m.racer(boat).name, known.isEmpty() ? d.e->Bangumi.SensyuName(kRace, boat).trimmed() : known);
            EXPECT_FALSE(m.racer(boat).name.isEmpty()) << boat;
            EXPECT_TRUE(m.racer(boat).rentanritu.startsWith(QStringLiteral("１着率　"))) << boat;
        }
    }
}

TEST(CommentWindow, PageAndPhotosFillTheWindow)
{
    Demo d;
    ASSERT_TRUE(d.loaded);
    CommentWindowModel m(*d.e, d.sites, kRace);
    const RaceSelection now = CurrentSelection(*d.e);
    const auto requests = m.Requests();

    // A photo may come first; a missing one changes nothing.
    FetchCompletion photo = d.completion(kCommentPhoto + 2, QByteArray("JPEG2"));
    // The photo answer carries the address of its own request, as the fetcher would report it.
    photo.address = requests[2].address;
    // Apply's result tells whether the answer changed the window: a stored photo does, a missing
    // photo does not.
    EXPECT_TRUE(m.Apply(photo, now));
    EXPECT_EQ(m.racer(2).photo, QByteArray("JPEG2"));
    FetchCompletion missing = d.completion(kCommentPhoto + 3, {}, 404);
    missing.address = requests[3].address;
    EXPECT_FALSE(m.Apply(missing, now));
    // Photos alone never move the state; only the page answer does.
    EXPECT_EQ(m.state(), CommentWindowModel::State::Waiting);

    ASSERT_TRUE(m.Apply(d.completion(kCommentPage, d.pitReport()), now));
    EXPECT_EQ(m.state(), CommentWindowModel::State::Shown);
    EXPECT_TRUE(m.Message().isEmpty());
    // Boat 1's comment opens the parsed page and boat 6's closes it, so every boat got its part.
    EXPECT_TRUE(m.racer(1).comment.startsWith(QStringLiteral("整備をしたけど")));
    EXPECT_TRUE(m.racer(6).comment.endsWith(QStringLiteral("(コメント自信度・・★★☆)")));
    // The page comes once; a second answer does not overwrite it.
    EXPECT_FALSE(m.Apply(d.completion(kCommentPage, {}, 404), now));
    EXPECT_EQ(m.state(), CommentWindowModel::State::Shown);
}

TEST(CommentWindow, WhatThePageAnswerShows)
{
    Demo d;
    ASSERT_TRUE(d.loaded);
    // Renames the heading of the comments table, so the page arrives with status 200 but without
    // comments.
    const QByteArray noTable = QByteArray(d.pitReport()).replace(">ピットレポート</th>", ">前検タイム</th>");
    struct Case {
        const char* what;
        QByteArray body;
        int status;
        CommentWindowModel::State state;
        const char* message;
    } cases[] = {
        {"no page", {}, 404, CommentWindowModel::State::NotPublished, "このレースの選手コメントは公開されていません。"},
        {"page without comments", noTable, 200, CommentWindowModel::State::NotPublished,
         "このレースの選手コメントは公開されていません。"},
        {"server error", {}, 500, CommentWindowModel::State::Unreachable, "選手コメントを取得できませんでした。"},
        {"no answer", {}, 0, CommentWindowModel::State::Unreachable, "選手コメントを取得できませんでした。"},
    };
    for (const Case& c : cases) {
        // A fresh model for each case, because a model takes the page answer only once.
        CommentWindowModel m(*d.e, d.sites, kRace);
        // Every first page answer changes the window, failures included, so Apply returns true
        // while the comments stay empty.
        EXPECT_TRUE(m.Apply(d.completion(kCommentPage, c.body, c.status), CurrentSelection(*d.e))) << c.what;
        EXPECT_EQ(m.state(), c.state) << c.what;
        EXPECT_EQ(m.Message(), QString::fromUtf8(c.message)) << c.what;
        for (int boat = 1; boat <= 6; ++boat)
            EXPECT_TRUE(m.racer(boat).comment.isEmpty()) << c.what;
    }
}

TEST(CommentWindow, AnswersForAnotherRaceAreDropped)
{
    Demo d;
    ASSERT_TRUE(d.loaded);
    CommentWindowModel m(*d.e, d.sites, kRace);
    const RaceSelection now = CurrentSelection(*d.e);
    // A page asked for by the window of race 5, arriving here.
    EXPECT_FALSE(m.Apply(d.completion(kCommentPage, d.pitReport(), 200, 5), now));
    // This window's page, arriving when race 5 is selected already.
    RaceSelection later = now;
    later.raceNo = 5;
    // A mismatch in the answer's tag or in the current selection drops the answer, and the window
    // keeps waiting.
    EXPECT_FALSE(m.Apply(d.completion(kCommentPage, d.pitReport()), later));
    EXPECT_EQ(m.state(), CommentWindowModel::State::Waiting);
    for (int boat = 1; boat <= 6; ++boat)
        EXPECT_TRUE(m.racer(boat).comment.isEmpty());
}

TEST(CommentWindow, PhotoFromThePageCacheWhenTheNetworkFails)
{
    QTemporaryDir dir;
    const PageCache cache(dir.path());
    const QString photo = QStringLiteral("http://127.0.0.1:8080/racerphoto/4371.jpg");
    const QString page = QStringLiteral("http://127.0.0.1:8080/owpc/pc/race/pitreport?rno=4&jcd=24&hd=20240106");
    ASSERT_TRUE(cache.Store(photo, QByteArray("cached photo")));
    ASSERT_TRUE(cache.Store(page, QByteArray("cached page")));
    struct Case {
        const char* what;
        QString address;
        bool networkOk;
        bool ok;
        QByteArray body;
    } cases[] = {
        {"photo from the network", photo, true, true, "fresh"},
        {"photo from the cache", photo, false, true, "cached photo"},
        {"photo never fetched", QStringLiteral("http://127.0.0.1:8080/racerphoto/4000.jpg"), false, false, {}},
        {"page never from the cache", page, false, false, {}},
    };
    for (const Case& c : cases) {
        // The network stub fails with status 0 and no body when networkOk is false. CommentFetch
        // answers photos from the page cache when the network fails, but the comment page never
        // comes from the cache.
        const FetchFunction fetch = CommentFetch(&cache, [&c](const QString&, const FetchOptions&) {
            FetchResult r;
            r.ok = c.networkOk;
            r.status = c.networkOk ? 200 : 0;
            r.body = c.networkOk ? QByteArray("fresh") : QByteArray();
            return r;
        });
        // A network success wins over a cached copy; a photo that was never stored fails with an
        // empty body.
        const FetchResult r = fetch(c.address, FetchOptions{});
        EXPECT_EQ(r.ok, c.ok) << c.what;
        EXPECT_EQ(r.body, c.body) << c.what;
    }
}
