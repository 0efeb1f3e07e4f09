/*
 * Tests for reading a race's pre-race information page and for building that page's address. The
 * fixture loads a race program for stadium 24. It parses a saved real page for race 4 into two
 * seven-slot arrays, indexed 1..6 by frame or boat number, and into the program's closing times.
 * Most tests edit that page in place before parsing: swapping boat images, changing a racer link,
 * cutting it short, or changing the race or day in its links. A refused page must leave the frames
 * unread and the stored closing time unchanged.
 */
#include "net/beforeinfo.h"
#include "net/webtext.h"
#include "net_fixture.h"
#include "platform/websites.h"

#include <gtest/gtest.h>

using namespace net_fixture;

namespace {

// Every test gets the same loaded program and fresh arrays. parse() passes the race (4 by default,
// the saved page's race) with the fixture's program and arrays to BeforeInfoParse.
class BeforeInfo : public ProgramTest {
protected:
    // The program must be loaded before each parse so that the parser has the page's stadium and
    // day to write closing times into.
    void SetUp() override { loadProgram(Omura20260725(), QStringLiteral("24")); }
    bool parse(const QString& text, int race = 4) { return BeforeInfoParse(text, race, bangumi, ex, st); }
    // The saved page is UTF-8 bytes, and the parser's markers are found only in text decoded as
    // UTF-8, as WrongEncodingReadsNothing shows.
    QString realPage() { return Utf8ToText(RealPage(QStringLiteral("beforeinfo/beforeinfo_24_4R_20260725.html"))); }

    // Seven slots let frames and boats 1..6 index directly. They are value-initialised, so a slot
    // the parser never writes reads as zero and empty.
    std::array<ExhibitionRecord, 7> ex{};
    std::array<StartExhibitionRecord, 7> st{};
};

} // namespace

// The stadium is zero-padded to two digits, the race is not padded, and the date is written
// yyyyMMdd. For example, stadium 2, race 5 on 2024-03-09 gives jcd=02, rno=5, hd=20240309. A
// replaced origin keeps the path, and its trailing slash is dropped.
TEST(BeforeInfoUrl, BuildsTheQueryFromTheSiteSetting)
{
    WebSites sites;
    EXPECT_EQ(BeforeInfoUrl(sites, QDate(2024, 3, 9), 2, 5),
              QStringLiteral("https://www.boatrace.jp/owpc/pc/race/beforeinfo?rno=5&jcd=02&hd=20240309"));
    sites.SetOrigin(WebSite::RaceInfo, QStringLiteral("http://127.0.0.1:8080/"));
    EXPECT_EQ(BeforeInfoUrl(sites, QDate(2026, 7, 25), 24, 12),
              QStringLiteral("http://127.0.0.1:8080/owpc/pc/race/beforeinfo?rno=12&jcd=24&hd=20260725"));
}

TEST_F(BeforeInfo, RealPageGivesFiguresStartsAndTheRacesOwnClosingTime)
{
    ASSERT_TRUE(parse(realPage()));
    // Only frames 1..3 are checked in detail. Tilts of -0.5 and 0.0 both appear, so the sign must
    // survive parsing.
    struct Row { int frame; const char* racer; float weight, time, tilt; };
    const Row rows[] = {{1, "4803", 56.9f, 6.99f, -0.5f}, {2, "4053", 57.5f, 6.99f, 0.0f}, {3, "4679", 57.5f, 6.92f, -0.5f}};
    for (const Row& r : rows) {
        EXPECT_EQ(ex[size_t(r.frame)].WakuNo, r.frame);
        EXPECT_EQ(ex[size_t(r.frame)].SensyuNo, QLatin1String(r.racer));
        EXPECT_FLOAT_EQ(ex[size_t(r.frame)].Weight, r.weight) << r.frame;
        EXPECT_FLOAT_EQ(ex[size_t(r.frame)].ExhibitionTime, r.time) << r.frame;
        EXPECT_FLOAT_EQ(ex[size_t(r.frame)].Tilt, r.tilt) << r.frame;
    }
    for (int boat = 1; boat <= 6; ++boat) {
        EXPECT_EQ(st[size_t(boat)].BoatNo, boat);
        EXPECT_EQ(st[size_t(boat)].Course, boat); // boats came in 1..6 in this exhibition
    }
    // Start timings are kept as the printed text, leading dot included, not as numbers.
    EXPECT_EQ(st[1].Timing, QStringLiteral(".27"));
    EXPECT_EQ(st[6].Timing, QStringLiteral(".09"));
    // The row lists races 1..12; race 4's own cell is 19:03 (race 1 closes 17:41).
    EXPECT_EQ(bangumi.ClosingHour(4), QStringLiteral("19:03:00"));
    EXPECT_EQ(bangumi.ClosingHour(1), QStringLiteral("17:41:00"));
}

// A page from before the exhibition has weights but blank times and tilts. It must still parse,
// and every course stays 0 because no start exhibition has been run.
TEST_F(BeforeInfo, PageBeforeTheExhibitionIsAcceptedWithoutFigures)
{
    // 12R of 30 June 2020 at stadium 12: weights are printed, times and tilts are blanks.
    loadProgram(ProgramBlock(QStringLiteral("12"), QStringLiteral("２０２０年　６月３０日"), 12, 12, {}),
                QStringLiteral("12"));
    const QString page = Utf8ToText(RealPage(QStringLiteral("beforeinfo/beforeinfo_12_12R_20200630_before_exhibition.html")));
    // Race 12 must be passed, because with the default race 4 the page would be refused as another
    // race's page, as in the "another race of the day" case below.
    ASSERT_TRUE(parse(page, 12));
    for (int boat = 1; boat <= 6; ++boat)
        EXPECT_EQ(st[size_t(boat)].Course, 0);
}

// Boat 2's timing span is given the flying-start mark. The F must be kept in front of the timing
// text.
TEST_F(BeforeInfo, FlyingStartKeepsItsF)
{
    const QString page = realPage().replace(QStringLiteral("<span class=\"table1_boatImage1Time\">.04</span>"),
                                            QStringLiteral("<span class=\"table1_boatImage1Time is-fBold is-fColor1\">F.04</span>"));
    ASSERT_TRUE(parse(page));
    EXPECT_EQ(st[2].Timing, QStringLiteral("F.04"));
}

// Courses follow the order of boat images in the start exhibition. Boat 1's and boat 3's image
// names are swapped through a placeholder, because two direct replaces would leave both as one
// name. Boat 3 then comes first and takes course 1, and boat 1 takes course 3.
TEST_F(BeforeInfo, BoatThreeFirstInTheStartExhibitionTakesCourseOne)
{
    QString page = realPage();
    page.replace(QStringLiteral("img_boat2_1.png"), QStringLiteral("img_boat2_X.png"));
    page.replace(QStringLiteral("img_boat2_3.png"), QStringLiteral("img_boat2_1.png"));
    page.replace(QStringLiteral("img_boat2_X.png"), QStringLiteral("img_boat2_3.png"));
    ASSERT_TRUE(parse(page));
    EXPECT_EQ(st[3].Course, 1);
    EXPECT_EQ(st[1].Course, 3);
}

TEST_F(BeforeInfo, MissingRacerLinkLeavesThatFrameAndReadsTheRest)
{
    // With frame 2's racer link changed, frame 2 stays zeroed while frame 3 is still read, so one
    // unmatched row does not end the parse.
    const QString page = realPage().replace(QStringLiteral("toban=4053"), QStringLiteral("toban=9999"));
    ASSERT_TRUE(parse(page));
    EXPECT_EQ(ex[2].Weight, 0.0f);
    EXPECT_EQ(ex[2].ExhibitionTime, 0.0f);
    EXPECT_FLOAT_EQ(ex[3].ExhibitionTime, 6.92f);
}

// Whatever a page gives, the closing time set for race 4 must survive, including when a page
// parses but has no closing-time row. Refused pages must also leave frame 1 unread.
TEST_F(BeforeInfo, BadPagesGiveFalseOrLeaveTheClosingTime)
{
    const QString real = realPage();
    struct Case { const char* name; QString page; bool ok; };
    const Case cases[] = {
        {"empty", QString(), false},
        {"login page", QStringLiteral("<html><title>ログイン</title><body>会員番号</body></html>"), false},
        {"maintenance page", QStringLiteral("<html><body>ただいまメンテナンス中です</body></html>"), false},
        {"another race of the day", QString(real).replace(QStringLiteral("racelist?rno=4&amp;"), QStringLiteral("racelist?rno=5&amp;")), false},
        {"another day", QString(real).replace(QStringLiteral("hd=20260725"), QStringLiteral("hd=20260724")), false},
        {"cut inside the racer rows", real.left(real.indexOf(QStringLiteral("toban=4679")) + 40), false},
        {"no closing-time row", QString(real).replace(QStringLiteral("締切予定時刻"), QStringLiteral("締切")), true},
    };
    for (const Case& c : cases) {
        // The closing time is reset for each case, but the arrays are not. The WakuNo check holds
        // because the only accepted case is the last one in the list.
        bangumi.ClosingHour(4, QStringLiteral("17:00:00"));
        EXPECT_EQ(parse(c.page), c.ok) << c.name;
        EXPECT_EQ(bangumi.ClosingHour(4), QStringLiteral("17:00:00")) << c.name;
        if (!c.ok) {
            EXPECT_EQ(ex[1].WakuNo, 0) << c.name;
        }
    }
}

// EucToText reads the UTF-8 bytes as another encoding, so the Japanese markers come out garbled
// and parse must return false.
TEST_F(BeforeInfo, WrongEncodingReadsNothing)
{
    // The page's bytes in another encoding: the markers are not found, nothing is taken.
    const QByteArray bytes = RealPage(QStringLiteral("beforeinfo/beforeinfo_24_4R_20260725.html"));
    EXPECT_FALSE(parse(EucToText(bytes)));
}

// The comparison is byte for byte against the encoded fixture lines, so changing Omura20260725
// without rewriting the saved file fails here.
TEST(BeforeInfoFixture, SavedProgramMatchesTheFixture)
{
    // The benchmark and the fuzz target read this copy; it must stay the tests' race program.
    EXPECT_EQ(ReadAll(TestDataDir() + QStringLiteral("/net/BANGUMI.QVL")), EncodeLines(Omura20260725()));
}
