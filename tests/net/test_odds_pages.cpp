// Today's odds and result pages of the race-information site.
#include "net/htmlpage.h"
#include "net/mOdds.h"
#include "net/oddspages.h"
#include "net_fixture.h"
#include "platform/websites.h"

#include <gtest/gtest.h>

using net_fixture::RealPage;

namespace {

// Stadium codes are two-digit text, the form the URL builders and readers take.
const QString k24 = QStringLiteral("24");
const QString k05 = QStringLiteral("05");

// This counts non-empty cells in a three-level odds table, for comparison with the number of
// combinations a page should fill.
int filled(const OddsTable3& t)
{
    int n = 0;
    for (const auto& plane : t)
        for (const auto& row : plane)
            for (const QString& v : row)
                n += v.isEmpty() ? 0 : 1;
    return n;
}

// This is the same count for a two-level table.
int filled(const OddsTable2& t)
{
    int n = 0;
    for (const auto& row : t)
        for (const QString& v : row)
            n += v.isEmpty() ? 0 : 1;
    return n;
}

} // namespace

// Today's pages share the path /owpc/pc/race/<page> with rno, jcd and hd. A default WebSites uses
// the built-in origin. The old page's address puts the stadium and a two-digit race in its path,
// so race 4 gives ON04.html.
TEST(OddsPageUrl, EveryPageFromTheRaceInformationSite)
{
    const WebSites sites = WebSites::AllAt(QStringLiteral("http://127.0.0.1:5000"));
    EXPECT_EQ(OddsPageUrl(sites, OddsPageKind::Trio, k05, 1, QStringLiteral("20260919")),
              QStringLiteral("http://127.0.0.1:5000/owpc/pc/race/odds3f?rno=1&jcd=05&hd=20260919"));
    EXPECT_EQ(RaceResultUrl(WebSites(), k24, 12, QStringLiteral("20260725")),
              QStringLiteral("https://www.boatrace.jp/owpc/pc/race/raceresult?rno=12&jcd=24&hd=20260725"));
    EXPECT_EQ(LegacyOddsPageUrl(WebSites(), k24, 4), QStringLiteral("http://www1.mbrace.or.jp/od/O/24/ON04.html"));
}

TEST(TodayOdds, TrifectaTakesBoatsFromTheTable)
{
    mOdds m;
    ASSERT_TRUE(m.ReadTodayOddsPage(OddsPageKind::Trifecta, RealPage(QStringLiteral("odds/odds3t_24_4R_20260725.html")),
                                    k24, 4, QStringLiteral("20260725")));
    const OddsRec& r = m.Odds[4];
    // 120 = 6 × 5 × 4 ordered triples of distinct boats.
    EXPECT_EQ(filled(r.Trifecta), 120);
    // First row of the table: one cell per first boat, each with its own second and third.
    EXPECT_EQ(r.Trifecta[1][2][3], QStringLiteral("33.1"));
    EXPECT_EQ(r.Trifecta[2][1][3], QStringLiteral("47.1"));
    EXPECT_EQ(r.Trifecta[3][1][2], QStringLiteral("38.2"));
    EXPECT_EQ(r.Trifecta[6][1][2], QStringLiteral("387.9"));
    // Second row: the second boat comes from the cell spanning four rows above it.
    EXPECT_EQ(r.Trifecta[1][2][4], QStringLiteral("79.3"));
    // AsOfText is the page's own label, here the closing-time odds label.
    EXPECT_EQ(r.AsOfText, QStringLiteral("締切時オッズ"));
    EXPECT_EQ(r.UpdateDate, QStringLiteral("20260725"));
    EXPECT_EQ(r.OddsKyoteijyoCode, k24);
    EXPECT_EQ(filled(r.Exacta), 0); // other bet types are not on this page
}

// Each trio value is stored under all six orders of its boats, so 20 combinations fill 120 cells.
TEST(TodayOdds, TrioIsNotInDocumentOrder)
{
    mOdds m;
    ASSERT_TRUE(m.ReadTodayOddsPage(OddsPageKind::Trio, RealPage(QStringLiteral("odds/odds3f_05_1R_20260919_final.html")),
                                    k05, 1, QStringLiteral("20260919")));
    const OddsRec& r = m.Odds[1];
    EXPECT_EQ(filled(r.Trio), 120); // 20 combinations in six orders
    // Document order: 1-2-3, 1-2-4, 1-2-5, 1-2-6, 1-3-4, 2-3-4 ...
    EXPECT_EQ(r.Trio[1][2][3], QStringLiteral("4.8"));
    EXPECT_EQ(r.Trio[1][2][6], QStringLiteral("3.3"));
    EXPECT_EQ(r.Trio[1][3][4], QStringLiteral("18.6"));
    EXPECT_EQ(r.Trio[2][3][4], QStringLiteral("26.7"));
    EXPECT_EQ(r.Trio[4][3][2], QStringLiteral("26.7"));
}

// Each kind of page fills its own tables in the same race record. A page is refused when its race
// is not the one asked for.
TEST(TodayOdds, ExactaQuinellaWideWinPlace)
{
    mOdds m;
    ASSERT_TRUE(m.ReadTodayOddsPage(OddsPageKind::ExactaQuinella, RealPage(QStringLiteral("odds/odds2tf_01_1R_20260405.html")),
                                    QStringLiteral("01"), 1, QStringLiteral("20260405")));
    const OddsRec& a = m.Odds[1];
    EXPECT_EQ(filled(a.Exacta), 29); // one combination has no votes yet (0.0)
    EXPECT_EQ(filled(a.Quinella), 30);
    EXPECT_EQ(a.Exacta[1][2], QStringLiteral("9.3"));
    EXPECT_EQ(a.Exacta[2][1], QStringLiteral("7.0"));
    EXPECT_EQ(a.Quinella[2][1], a.Quinella[1][2]);
    EXPECT_EQ(a.AsOfText, QStringLiteral("オッズ更新時間 14:49")); // a live page

    // The result is compared with false: the race 1 page read as race 2 must be refused.
    ASSERT_TRUE(m.ReadTodayOddsPage(OddsPageKind::Wide, RealPage(QStringLiteral("odds/oddsk_05_1R_20260919_final.html")),
                                    k05, 2, QStringLiteral("20260919"))
                == false); // a page of race 1 is not race 2's
    ASSERT_TRUE(m.ReadTodayOddsPage(OddsPageKind::Wide, RealPage(QStringLiteral("odds/oddsk_05_1R_20260919_final.html")),
                                    k05, 1, QStringLiteral("20260919")));
    EXPECT_EQ(filled(m.Odds[1].Wide), 30);
    EXPECT_EQ(m.Odds[1].Wide[1][2], QStringLiteral("1.3-1.4"));
    EXPECT_EQ(m.Odds[1].Wide[2][1], QStringLiteral("1.3-1.4"));

    ASSERT_TRUE(m.ReadTodayOddsPage(OddsPageKind::WinPlace, RealPage(QStringLiteral("odds/oddstf_05_1R_20260919_final.html")),
                                    k05, 1, QStringLiteral("20260919")));
    // Index 0 is empty, so boat b reads win[b]. Place odds are kept as the page's low-high range
    // text.
    const char* win[] = {"", "1.6", "3.6", "4.8", "11.4", "18.0", "9.0"};
    const char* place[] = {"", "1.0-1.0", "1.3-2.4", "2.1-4.0", "2.4-4.4", "3.5-6.6", "3.5-6.6"};
    for (int b = 1; b <= 6; ++b) {
        EXPECT_EQ(m.Odds[1].Win[b], QLatin1String(win[b])) << b;
        EXPECT_EQ(m.Odds[1].Place[b], QLatin1String(place[b])) << b;
    }
    // Reading one page keeps the tables of the others.
    EXPECT_EQ(m.Odds[1].Exacta[1][2], QStringLiteral("9.3"));
}

// A printed 0.0 or 0.0-0.0 means no votes and is stored as empty, while the other boats keep their
// odds.
TEST(TodayOdds, NoVotesIsNoOdds)
{
    QByteArray page = RealPage(QStringLiteral("odds/oddstf_05_1R_20260919_final.html"));
    page.replace("oddsPoint \">1.6<", "oddsPoint \">0.0<");
    page.replace("oddsPoint \">1.3-2.4<", "oddsPoint \">0.0-0.0<");
    mOdds m;
    ASSERT_TRUE(m.ReadTodayOddsPage(OddsPageKind::WinPlace, page, k05, 1, QStringLiteral("20260919")));
    EXPECT_EQ(m.Odds[1].Win[1], QString());
    EXPECT_EQ(m.Odds[1].Place[2], QString());
    EXPECT_EQ(m.Odds[1].Win[2], QStringLiteral("3.6"));
}

// Each case reads a good page first, so an empty table shows that the refusal cleared it. Refusals
// cover a page with no data yet, the wrong day or stadium in links, login and maintenance pages,
// 10 MB of padding before the good text, and a title in another encoding.
TEST(TodayOdds, BadPagesLeaveTheTablesEmpty)
{
    const QByteArray good = RealPage(QStringLiteral("odds/odds3t_24_4R_20260725.html"));
    struct Case { const char* name; QByteArray page; };
    const Case cases[] = {
        {"not yet published", RealPage(QStringLiteral("odds/oddstf_05_1R_20260925_nodata.html"))},
        {"empty body", QByteArray()},
        {"another day", QByteArray(good).replace("hd=20260725", "hd=20260724")},
        {"another stadium", QByteArray(good).replace("jcd=24", "jcd=23")},
        {"login page", "<html><body><form id=\"loginForm\"><input id=\"memberNo\"></form></body></html>"},
        {"maintenance page", "<html><body><p>システムメンテナンス中です。</p></body></html>"},
        {"a page of 10 MB", QByteArray(10 << 20, ' ') + good},
        {"wrong encoding", QByteArray(good).replace("3連単オッズ", QByteArray::fromHex("A3B3CFA2C3B1A5AAA5C3A5BA"))},
    };
    for (const Case& c : cases) {
        mOdds m;
        ASSERT_TRUE(m.ReadTodayOddsPage(OddsPageKind::Trifecta, good, k24, 4, QStringLiteral("20260725")));
        EXPECT_FALSE(m.ReadTodayOddsPage(OddsPageKind::Trifecta, c.page, k24, 4, QStringLiteral("20260725"))) << c.name;
        EXPECT_EQ(filled(m.Odds[4].Trifecta), 0) << c.name;
        EXPECT_FALSE(m.Busy());
    }
}

// A page cut at 20%, 50%, 60% or 80% of its bytes may give some odds or none. The return value is
// not checked, but every cell filled must equal the whole page's value.
TEST(TodayOdds, TruncatedPageKeepsOnlyWhatItReallyShows)
{
    const QByteArray good = RealPage(QStringLiteral("odds/odds3t_24_4R_20260725.html"));
    mOdds whole;
    ASSERT_TRUE(whole.ReadTodayOddsPage(OddsPageKind::Trifecta, good, k24, 4, QStringLiteral("20260725")));
    for (const double cut : {0.2, 0.5, 0.6, 0.8}) {
        mOdds m;
        m.ReadTodayOddsPage(OddsPageKind::Trifecta, good.left(qsizetype(good.size() * cut)), k24, 4, QStringLiteral("20260725"));
        for (int f = 1; f <= 6; ++f)
            for (int s = 1; s <= 6; ++s)
                for (int t = 1; t <= 6; ++t)
                    if (!m.Odds[4].Trifecta[f][s][t].isEmpty()) {
                        EXPECT_EQ(m.Odds[4].Trifecta[f][s][t], whole.Odds[4].Trifecta[f][s][t]) << cut;
                    }
    }
}

// MainElementOf returns the span from the first <main start tag to the end of the last </main>. It
// returns the whole page when there is no such pair: no start tag, a start tag whose name only
// begins with main, no end tag, or the end before the start.
TEST(TodayOdds, ParsesTheMainElementAndTheWholePageWithoutIt)
{
    struct Case { const char* name; QByteArray page; QByteArray part; };
    const Case cases[] = {
        {"navigation around", "<body><nav><a>x</a></nav><main class=\"l-main\"><p>t</p></main><footer/></body>",
         "<main class=\"l-main\"><p>t</p></main>"},
        {"first to last", "<p/><main>a</main><main>b</main><p/>", "<main>a</main><main>b</main>"},
        {"no main", "<body><p>t</p></body>", "<body><p>t</p></body>"},
        {"another tag's name", "<mainx>t</main>", "<mainx>t</main>"},
        {"cut before its end", "<p/><main>t", "<p/><main>t"},
        {"end before start", "</main><main>t", "</main><main>t"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainElementOf(c.page).toByteArray(), c.part) << c.name;

    // A page without the element (a new layout) is read whole, to the same figures.
    const QByteArray good = RealPage(QStringLiteral("odds/odds3t_24_4R_20260725.html"));
    ASSERT_TRUE(good.contains("<main ") && good.contains("</main>"));
    // Both tags are renamed, so no stray end tag is left to match.
    const QByteArray noMain = QByteArray(good).replace("<main ", "<div ").replace("</main>", "</div>");
    mOdds whole, relaid;
    ASSERT_TRUE(whole.ReadTodayOddsPage(OddsPageKind::Trifecta, good, k24, 4, QStringLiteral("20260725")));
    ASSERT_TRUE(relaid.ReadTodayOddsPage(OddsPageKind::Trifecta, noMain, k24, 4, QStringLiteral("20260725")));
    EXPECT_EQ(filled(relaid.Odds[4].Trifecta), 120);
    EXPECT_EQ(relaid.Odds[4].Trifecta, whole.Odds[4].Trifecta);
    EXPECT_EQ(relaid.Odds[4].AsOfText, whole.Odds[4].AsOfText);
}

// ReadRaceResultPage returns whether a flash result was found. A dead heat gives the first line of
// its result. The cancelled page, the other refused results, another race's page and a page with
// no data leave the fields zero.
TEST(FlashResult, FromTodaysResultPage)
{
    struct Case {
        const char* file;
        const char* code;
        int race;
        const char* date;
        bool known;
        int first, second, dividend;
    };
    const Case cases[] = {
        {"raceresult/20260302_04_1R.html", "04", 1, "20260302", true, 2, 4, 1280},
        {"raceresult/raceresult_18_7R_20181116_deadheat.html", "18", 7, "20181116", true, 1, 4, 490}, // first line
        {"raceresult/raceresult_03_8R_20180805_cancelled.html", "03", 8, "20180805", false, 0, 0, 0},
        {"raceresult/raceresult_21_7R_20190127_massF_fuseiritsu.html", "21", 7, "20190127", false, 0, 0, 0},
        {"raceresult/20260302_04_1R.html", "04", 2, "20260302", false, 0, 0, 0}, // another race's page
        {"odds/oddstf_05_1R_20260925_nodata.html", "05", 1, "20260925", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        mOdds m;
        EXPECT_EQ(m.ReadRaceResultPage(RealPage(QLatin1String(c.file)), QLatin1String(c.code), c.race, QLatin1String(c.date)), c.known)
            << c.file;
        // Odds is indexed directly by race number.
        const OddsRec& r = m.Odds[size_t(c.race)];
        EXPECT_EQ(r.FlashKnown, c.known) << c.file;
        EXPECT_EQ(r.FlashFirst, c.first) << c.file;
        EXPECT_EQ(r.FlashSecond, c.second) << c.file;
        EXPECT_EQ(r.FlashDividend, c.dividend) << c.file;
    }
}
