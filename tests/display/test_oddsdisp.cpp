// The forecast odds window's tables: names and odds of real races of the demo day against the
// engine's own values, the either-order layout, the caption, and a failing calculation.
#include "desk_fixture.h"
#include "display/oddsdisp.h"

#include "common/errors.h"
#include "common/format.h"
#include "common/kyotei.h"
#include "common/strutil.h"
#include "engine/figures.h"
#include "engine/mMermaid2.h"
#include "engine/racecard.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace rectest;

namespace {

// Full-width digits indexed by boat number, so kWide[k] is boat k; index 0 is left empty to keep
// that indexing.
const QString kWide[] = {QString(), QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３"),
                         QStringLiteral("４"), QStringLiteral("５"), QStringLiteral("６")};

// Column 0 of table k: k, then the other boats in ascending order.
QStringList boatsColumn(const cGrid& g)
{
    // Reads all kRows rows of column 0: row 0 is the table's own boat and rows 1 onwards are its
    // partners.
    QStringList out;
    for (int r = 0; r < mdiOddsState::kRows; ++r)
        out << g.CellValue(r, 0);
    return out;
}

// Starts at row 1 because row 0 of column 1 holds the first boat's racer name, so a six-row table
// yields five odds cells.
QStringList oddsColumn(const cGrid& g)
{
    QStringList out;
    for (int r = 1; r < mdiOddsState::kRows; ++r)
        out << g.CellValue(r, 1);
    return out;
}

// Six entrants numbered 9991 to 9996 whose figures all differ, so every pair gets distinct odds;
// for example i = 2 gives zen 6.1, zenF 43 and motorF 30 + (14 % 6) * 4 = 38.
QVector<EntrySpec> spreadRace()
{
    QVector<EntrySpec> race(6);
    for (int i = 0; i < 6; ++i) {
        race[i].no = QString::number(9991 + i);
        race[i].zen = 7.5f - float(i) * 0.7f;
        race[i].zenF = 55.0f - float(i) * 6.0f;
        race[i].motorF = 30.0f + float((i * 7) % 6) * 4.0f;
    }
    return race;
}

} // namespace

TEST(OddsDisp, RealRacesShowTheEngineOdds)
{
    TestDesk t;
    // The demo stadium figures are copied into the desk's folder so that KDataLoad below finds
    // them.
    ASSERT_TRUE(QFile::copy(TestDataDir() + QStringLiteral("/../../demo/KDATA.QVL"), t.tmp.filePath(QStringLiteral("KDATA.QVL"))));
    mdiOddsState& w = t.w().odds;
    struct Case {
        const char* code;
        int race;
    };
    for (const Case c : {Case{"24", 1}, Case{"24", 12}, Case{"01", 6}, Case{"13", 9}}) {
        const QString code = QString::fromLatin1(c.code);
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.race));
        ASSERT_TRUE(t.LoadProgram(RealData(QStringLiteral("program/B240106.TXT")), code));
        Engine& e = t.e();
        // Stadium figures and the predicted entry must be in place before OddsDisp, which needs a
        // predicted course for each frame.
        KDataLoad(e, code.toInt());
        EntryCourseExpect(e, c.race, false);
        OddsDisp(e, w, c.race);

        // The engine's own figures for the race, computed apart from the window, are the reference
        // the cells must match.
        const RaceFigures f = RaceFiguresGet(e, c.race);
        ASSERT_EQ(e.Bangumi.VoteType(c.race), 3);
        // The caption is the full-width race number, two full-width spaces, then the bet type's
        // name.
        EXPECT_EQ(w.lblRaceNo.Caption, StrWide(QString::number(c.race)) + QStringLiteral("Ｒ  ２連単"));
        for (int k = 1; k <= 6; ++k) {
            const cGrid& g = w.grdOdds[size_t(k - 1)];
            EXPECT_EQ(g.CellValue(0, 1), e.Bangumi.SensyuName(c.race, k)) << k;
            // Expected columns: boat k first, then the other five in ascending order, each odds
            // shown with one decimal.
            QStringList boats{kWide[k]}, odds;
            for (int i = 1; i <= 6; ++i)
                if (i != k) {
                    boats << kWide[i];
                    ASSERT_GT(f.ForecastOdds[size_t(k)][size_t(i)], 1.0f);
                    odds << Format(f.ForecastOdds[size_t(k)][size_t(i)], QStringLiteral("0.0"));
                }
            EXPECT_EQ(boatsColumn(g), boats) << k;
            EXPECT_EQ(oddsColumn(g), odds) << k;
        }
    }
    // The first boat's colours on its number column and its name row, the window's on the odds.
    const cGrid& g3 = w.grdOdds[2];
    // Row 0 of the number column and the name cell take boat 3's frame colours, while the odds
    // cells use the window's own colours.
    EXPECT_EQ(g3.CellBackColor(0, 1), BoatColor(3, true));
    EXPECT_EQ(g3.CellForeColor(4, 0), BoatColor(3, false));
    EXPECT_EQ(g3.CellBackColor(4, 1), mdiOddsState::kBackColor);
    EXPECT_EQ(g3.CellForeColor(4, 1), mdiOddsState::kForeColor);
}

TEST(OddsDisp, EitherOrderBetsOncePerPairAndNothingLeftFromTheLastRace)
{
    TestDesk t;
    ProgramSpec spec;
    // Two identical races are loaded with the default tail, so race 1 takes ordered bets.
    spec.races << spreadRace() << spreadRace();
    ASSERT_TRUE(t.LoadHandMade(spec));
    const QString path = t.tmp.filePath(QStringLiteral("B_RENFUKU.TXT"));
    // The same races taking either-order bets, shown after an ordered one.
    spec.raceTail = QStringLiteral("  一般　　２連複　　          Ｈ１８００ｍ  電話投票締切予定１７：４１ ");
    Engine& e = t.e();
    FramesInOwnCourses(e);
    mdiOddsState& w = t.w().odds;
    // Race 1 is ordered, so every partner row holds odds and none is left empty.
    OddsDisp(e, w, 1);
    for (const cGrid& g : w.grdOdds)
        EXPECT_FALSE(oddsColumn(g).contains(QString()));

    // Loading the rewritten program replaces the first one, so race 2 now takes either-order bets.
    ASSERT_TRUE(WriteAll(path, ProgramText(spec)));
    ASSERT_TRUE(t.LoadProgram(path, spec.code));
    FramesInOwnCourses(e);
    ASSERT_EQ(e.Bangumi.VoteType(2), 2);
    OddsDisp(e, w, 2);
    EXPECT_EQ(w.lblRaceNo.Caption, QStringLiteral("２Ｒ  ２連複"));
    const ForecastOddsTable& P = e.st.ForecastOdds;
    // The either-order odds of a pair blend both orders; with P[1][2] = 4.6 and P[2][1] = 9.2 this
    // gives (4.6 + 4.6) / 2.3 = 4.0.
    auto either = [&P](int a, int b) {
        return Format((0.5 * P[size_t(b)][size_t(a)] + P[size_t(a)][size_t(b)]) / 2.3, QStringLiteral("0.0"));
    };
    EXPECT_EQ(oddsColumn(w.grdOdds[0]), (QStringList{either(1, 2), either(1, 3), either(1, 4), either(1, 5), either(1, 6)}));
    // A pair appears only in the lower boat's table, so table 3 leaves its rows for boats 1 and 2
    // empty.
    EXPECT_EQ(oddsColumn(w.grdOdds[2]), (QStringList{QString(), QString(), either(3, 4), either(3, 5), either(3, 6)}));
    // Table 6 has no higher partner, so all its odds are cleared even though the ordered race
    // filled them, while its boats column is still written.
    EXPECT_EQ(oddsColumn(w.grdOdds[5]), QStringList(5, QString()));
    EXPECT_EQ(boatsColumn(w.grdOdds[5]), (QStringList{kWide[6], kWide[1], kWide[2], kWide[3], kWide[4], kWide[5]}));
}

TEST(OddsDisp, CaptionByBetType)
{
    EXPECT_EQ(OddsBetTypeText(2), QStringLiteral("２連複"));
    EXPECT_EQ(OddsBetTypeText(3), QStringLiteral("２連単"));
    EXPECT_EQ(OddsBetTypeText(4), QStringLiteral("連勝単式"));
    // A bet type without a name gives an empty caption suffix.
    EXPECT_EQ(OddsBetTypeText(0), QString());

    TestDesk t;
    ProgramSpec spec;
    // Five races are loaded so that race 5 exists.
    for (int r = 0; r < 5; ++r)
        spec.races << spreadRace();
    ASSERT_TRUE(t.LoadHandMade(spec));
    FramesInOwnCourses(t.e());
    OddsDisp(t.e(), t.w().odds, 5);
    EXPECT_EQ(t.w().odds.lblRaceNo.Caption, QStringLiteral("５Ｒ  ２連単"));
}

TEST(OddsDisp, AFailingCalculationLeavesTheTablesReset)
{
    TestDesk t;
    ProgramSpec spec;
    spec.races << spreadRace();
    ASSERT_TRUE(t.LoadHandMade(spec));
    Engine& e = t.e();
    FramesInOwnCourses(e);
    mdiOddsState& w = t.w().odds;
    OddsDisp(e, w, 1);
    // The first call must fill the name cell, otherwise the reset checked below would prove
    // nothing.
    ASSERT_FALSE(w.grdOdds[0].CellValue(0, 1).isEmpty());

    // Without a predicted course the calculation throws, and the tables keep only their boat
    // numbers.
    e.st.ExpectCourse[4] = 0; // no predicted course for frame 4
    EXPECT_THROW(OddsDisp(e, w, 1), QvError);
    for (int k = 1; k <= 6; ++k) {
        const cGrid& g = w.grdOdds[size_t(k - 1)];
        EXPECT_EQ(g.CellValue(0, 0), kWide[k]);
        EXPECT_EQ(g.CellValue(0, 1), QString());
        EXPECT_EQ(oddsColumn(g), QStringList(5, QString()));
    }
}
