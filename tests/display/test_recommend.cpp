#include "common/cp932.h"
#include "engine/forecastdata.h"
#include "engine/recommend.h"
#include "display/desk_fixture.h"
#include "display/recommenddisp.h"

#include <functional>
#include <gtest/gtest.h>

using namespace rectest;

namespace {

QStringList strings(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

QStringList column(cGrid& g, int col, int rows)
{
    QStringList out;
    for (int row = 1; row <= rows; ++row)
        out << g.CellValue(row, col);
    return out;
}

// Rows (1-based) of a grid column whose text is red.
QVector<int> redRows(cGrid& g, int col)
{
    QVector<int> out;
    for (int row = 1; row <= g.MaxRow(); ++row)
        if (g.CellForeColor(row, col) == mdiFocusState::kHitColor)
            out << row;
        else
            EXPECT_EQ(g.CellForeColor(row, col), 0x000000u) << "row " << row << " col " << col;
    return out;
}

// Hears whether the bets window was shown.
struct RecordingHooks {
    QVector<bool> shown;
    std::function<void(bool)> fn = [this](bool visible) { shown << visible; };
};

// Six entries of unknown racers (the racer file reads 0 for them).
QVector<EntrySpec> plainRace(std::initializer_list<float> zen, std::initializer_list<float> zenF)
{
    QVector<EntrySpec> race(6);
    auto z = zen.begin();
    auto z2 = zenF.begin();
    for (int i = 0; i < 6; ++i) {
        race[i].no = QString::number(9991 + i);
        race[i].zen = *z++;
        race[i].zenF = *z2++;
    }
    return race;
}

// Forecast data of a stadium: the same value for every class of a frame.
void FillByFrame(Engine& e, int stadium, std::array<float, 7> byFrame)
{
    e.st.ForecastData.Resize();
    for (int f = 1; f <= 6; ++f)
        for (int cls = 0; cls < ForecastDataTable::kClasses; ++cls)
            e.st.ForecastData.Set(f, cls, stadium, byFrame[size_t(f)]);
}

} // namespace

TEST(StrengthClasses, StandardScoreAndEqualRates)
{
    std::array<int, 7> d{0, 99, 99, 99, 99, 99, 99};
    // Three boats one sd above, three one sd below the mean: classes 33 and 13.
    ASSERT_TRUE(StrengthClasses({0, 6.0f, 6.0f, 6.0f, 4.0f, 4.0f, 4.0f}, d));
    EXPECT_EQ(d, (std::array<int, 7>{0, 33, 33, 33, 13, 13, 13}));

    // Six equal rates have no spread, whatever the rate (3.94 and 0.01 do not survive a mean
    // taken in single precision).
    for (float w : {3.94f, 0.01f, 5.08f, 0.0f}) {
        std::array<int, 7> untouched{0, 7, 7, 7, 7, 7, 7};
        EXPECT_FALSE(StrengthClasses({0, w, w, w, w, w, w}, untouched)) << w;
        EXPECT_EQ(untouched, (std::array<int, 7>{0, 7, 7, 7, 7, 7, 7}));
    }
    // The extremes of six boats stay inside the table: one boat alone at the top is class 45.
    ASSERT_TRUE(StrengthClasses({0, 9.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, d));
    EXPECT_EQ(d[1], 45);
    EXPECT_EQ(d[2], 19);
}

TEST(Recommend, MotorCorrectedByMeetingResults)
{
    TestDesk t;
    ProgramSpec spec;
    QVector<EntrySpec> race = plainRace({5, 4, 3, 6, 2, 1}, {30, 30, 30, 30, 30, 30});
    race[0].seiseki = QStringLiteral("132 364 14  "); // 1, 2, 1: three top-two places
    race[1].seiseki = QStringLiteral("  FS  K  L  ");
    race[2].seiseki = QString();                     // line ends before the results column
    spec.races << race;
    ASSERT_TRUE(t.LoadHandMade(spec));
    Engine& e = t.e();
    EXPECT_FLOAT_EQ(MotorCorrected(e, 42.42f, 1, 1), float((20 * 42.42f + 3) / 32.0));
    EXPECT_FLOAT_EQ(MotorCorrected(e, 40.0f, 1, 2), 800.0f / 32.0f); // blanks count as characters
    EXPECT_EQ(e.Bangumi.Seiseki(1, 3), QString());
    EXPECT_FLOAT_EQ(MotorCorrected(e, 37.5f, 1, 3), 37.5f);
}

TEST(Recommend, BetListsOfAnOrder)
{
    const RecommendedBets b = RecommendBetsGet({0, 2, 3, 1, 4, 5, 6});
    EXPECT_EQ(BetTexts(b.Rentan2), strings({"２-３", "３-２", "２-１", "２-４", "1-2", "3-1"}));
    EXPECT_EQ(BetTexts(b.Rentan3), strings({"２-３-１", "２-３-４", "３-２-１", "３-２-４", "２-１-３", "２-１-４", "２-４-３",
                                  "２-４-１", "1-2-3", "1-2-4", "3-1-2", "3-1-4"}));
    EXPECT_EQ(BetTexts(b.Renfuku2), strings({"２-３", "２-１", "2-4", "3-1"}));
    EXPECT_EQ(BetTexts(b.Renfuku3), strings({"２-３-１", "２-３-４", "2-1-4", "3-1-4"}));

    // No order (a failed ranking) or a broken one gives no bets at all.
    for (const std::array<int, 7>& order : {std::array<int, 7>{}, std::array<int, 7>{0, 4, 4, 1, 2, 3, 5},
                                            std::array<int, 7>{0, 1, 2, 7, 3, 4, 5}}) {
        const RecommendedBets none = RecommendBetsGet(order);
        EXPECT_TRUE(none.Rentan2.isEmpty() && none.Rentan3.isEmpty() && none.Renfuku2.isEmpty()
                    && none.Renfuku3.isEmpty());
    }
    // Ranks 5 and 6 are not used.
    EXPECT_EQ(RecommendBetsGet({0, 1, 2, 3, 4, 6, 6}).Rentan2.size(), 6);
}

TEST(Recommend, RealRaceOrderBetsAndResult)
{
    TestDesk t;
    ASSERT_TRUE(t.LoadProgram(RealData(QStringLiteral("program/B240106.TXT")), QStringLiteral("24")));
    ASSERT_TRUE(t.LoadResults(QStringLiteral("24"), RealData(QStringLiteral("results/K240106.TXT"))));
    Engine& e = t.e();
    RaceWindows& w = t.w();
    RecordingHooks hooks;
    FramesInOwnCourses(e);
    FillForecastData(e, 24);

    // Race 1 by hand: win rates 5.08 5.66 4.92 3.94 4.78 3.88 give classes 29 38 26 11 24 10,
    // table values class/2 + 7 - frame; scores 160.86 235.51 162.03 142.05 118.83 81.41.
    ASSERT_TRUE(RecommendRank(e, 1));
    EXPECT_EQ(e.st.RecommendProb, (std::array<float, 7>{0, 20.5f, 24.0f, 17.0f, 8.5f, 14.0f, 6.0f}));
    EXPECT_EQ(e.st.RecommendOrder, (std::array<int, 7>{0, 2, 3, 1, 4, 5, 6}));

    w.raceCard.sbStatusBar[2] = QStringLiteral("old");
    RecommendDisp(e, w, 1, hooks.fn);
    EXPECT_TRUE(w.focus.Visible);
    EXPECT_EQ(hooks.shown, QVector<bool>{true});
    cGrid& g = w.focus.grdFocus;
    cGrid& g2 = w.focus.grdFocus2;
    EXPECT_EQ(column(g, 0, 6), BetTexts(RecommendBetsGet(e.st.RecommendOrder).Rentan2));
    EXPECT_EQ(column(g, 2, 12), BetTexts(RecommendBetsGet(e.st.RecommendOrder).Rentan3));
    EXPECT_EQ(column(g2, 0, 4), strings({"２-３", "２-１", "2-4", "3-1"}));
    EXPECT_EQ(column(g2, 2, 4), strings({"２-３-１", "２-３-４", "2-1-4", "3-1-4"}));
    EXPECT_EQ(g.CellValue(7, 0), QString());
    // Best win rate frame 2, best 2-rate frame 5 (31.18): no confidence.
    EXPECT_EQ(w.focus.sbStatus, QString());
    // Result 1-2-4: 1-2, 1-2-4 and the unordered 2-1, 2-1-4 hit.
    EXPECT_EQ(redRows(g, 0), QVector<int>{5});
    EXPECT_EQ(redRows(g, 2), QVector<int>{10});
    EXPECT_EQ(redRows(g2, 0), QVector<int>{2});
    EXPECT_EQ(redRows(g2, 2), QVector<int>{3});
    EXPECT_EQ(redRows(g, 1), QVector<int>{});
    EXPECT_EQ(w.raceCard.sbStatusBar[2], QStringLiteral("進入： 123456  返還： "));
    EXPECT_EQ(w.raceCard.sbStatusBar[3], QStringLiteral("逃げ　　　"));
    EXPECT_EQ(w.raceCard.sbStatusBar[4], QStringLiteral("結果：１－２  配当： 220円"));

    // Race 12 by hand: order 2 1 5 4 6 3, result 2-5-4. Frame 2 is best in both rates but its
    // share is 24.5 / 89.5 = 27 %: no confidence either.
    RecommendDisp(e, w, 12, hooks.fn);
    EXPECT_EQ(e.st.RecommendOrder, (std::array<int, 7>{0, 2, 1, 5, 4, 6, 3}));
    EXPECT_EQ(column(g, 0, 6), strings({"２-１", "１-２", "２-５", "２-４", "5-2", "1-5"}));
    EXPECT_EQ(redRows(g, 0), QVector<int>{3});
    EXPECT_EQ(redRows(g, 2), QVector<int>{6}); // ２-５-４
    EXPECT_EQ(redRows(g2, 0), QVector<int>{2});
    EXPECT_EQ(redRows(g2, 2), QVector<int>{3});
    EXPECT_EQ(w.focus.sbStatus, QString());
    EXPECT_EQ(w.raceCard.sbStatusBar[4], QStringLiteral("結果：２－５  配当： 630円"));
    EXPECT_TRUE(t.ui.messages.isEmpty());
}

TEST(Recommend, ConfidenceThresholdsAndBestRates)
{
    struct Case {
        const char* name;
        std::initializer_list<float> zen, zenF;
        std::array<float, 7> table;
        const char* expected;
    };
    // Frame 1 carries the data share unless said otherwise; the others split the rest.
    const Case cases[] = {
        {"37 % shows 45", {7, 5, 4, 3, 2, 1}, {50, 30, 20, 15, 10, 5}, {0, 37, 12.6f, 12.6f, 12.6f, 12.6f, 12.6f},
         "① 信頼度 45%"},
        {"40 %", {7, 5, 4, 3, 2, 1}, {50, 30, 20, 15, 10, 5}, {0, 40, 12, 12, 12, 12, 12}, "① 信頼度 50%"},
        {"35 %", {7, 5, 4, 3, 2, 1}, {50, 30, 20, 15, 10, 5}, {0, 35, 13, 13, 13, 13, 13}, "① 信頼度 45%"},
        {"30 %", {7, 5, 4, 3, 2, 1}, {50, 30, 20, 15, 10, 5}, {0, 30, 14, 14, 14, 14, 14}, "① 信頼度 40%"},
        {"below 30 %", {7, 5, 4, 3, 2, 1}, {50, 30, 20, 15, 10, 5}, {0, 29, 14.2f, 14.2f, 14.2f, 14.2f, 14.2f}, ""},
        {"not the best win rate", {5, 7, 4, 3, 2, 1}, {50, 30, 20, 15, 10, 5}, {0, 37, 12.6f, 12.6f, 12.6f, 12.6f, 12.6f},
         ""},
        {"not the best 2-rate", {7, 5, 4, 3, 2, 1}, {45, 50, 20, 15, 10, 5}, {0, 37, 12.6f, 12.6f, 12.6f, 12.6f, 12.6f},
         ""},
        // Frames 2 and 4 share the best win rate: frame 4 counts, so the favourite 2 has none.
        {"best rate shared, favourite 2", {5, 7, 4, 7, 2, 1}, {30, 60, 20, 15, 10, 5}, {0, 5, 70, 5, 5, 5, 5}, ""},
        {"best rate alone, favourite 2", {5, 7, 4, 6.99f, 2, 1}, {30, 60, 20, 15, 10, 5}, {0, 5, 70, 5, 5, 5, 5},
         "② 信頼度 50%"},
        // No data at all: no share to show.
        {"all values 0", {7, 5, 4, 3, 2, 1}, {50, 30, 20, 15, 10, 5}, {0, 0, 0, 0, 0, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDesk t;
        ProgramSpec spec;
        spec.races << plainRace(c.zen, c.zenF);
        ASSERT_TRUE(t.LoadHandMade(spec));
        Engine& e = t.e();
        RaceWindows& w = t.w();
        FramesInOwnCourses(e);
        FillByFrame(e, 24, c.table);
        w.focus.sbStatus = QStringLiteral("previous race");
        RecommendDisp(e, w, 1);
        EXPECT_EQ(w.focus.sbStatus, QString::fromUtf8(c.expected));
    }
}

TEST(Recommend, SgCountsTheDataFully)
{
    // Frame 1 leads frame 6 by 30 on its own figures (2-rate 60 against 30); the data give
    // frame 6 40: fully counted it leads by 10, halved it trails by 10.
    for (const bool sg : {true, false}) {
        SCOPED_TRACE(sg ? "SG" : "G1");
        TestDesk t;
        ProgramSpec spec;
        spec.longTitle = sg ? QStringLiteral("ＳＧ第３８回テスト記念") : QStringLiteral("ＧⅠテスト記念");
        spec.races << plainRace({6, 5, 4, 3, 2, 1}, {60, 20, 20, 20, 20, 30});
        ASSERT_TRUE(t.LoadHandMade(spec));
        Engine& e = t.e();
        ASSERT_EQ(e.Bangumi.Grade(), sg ? QStringLiteral("SG") : QStringLiteral("G1"));
        FramesInOwnCourses(e);
        FillByFrame(e, 24, {0, 0, 0, 0, 0, 0, 40});
        ASSERT_TRUE(RecommendRank(e, 1));
        EXPECT_EQ(e.st.RecommendProb[6], 40.0f);
        EXPECT_EQ(e.st.RecommendOrder[1], sg ? 6 : 1);
        EXPECT_EQ(e.st.RecommendOrder[2], sg ? 1 : 6);
    }
}

TEST(Recommend, NoRankingNoBetsNoMessage)
{
    TestDesk t;
    ProgramSpec spec;
    spec.races << plainRace({5, 5, 5, 5, 5, 5}, {30, 35, 40, 25, 20, 10}); // all six rates equal
    spec.races << plainRace({6, 5, 4, 3, 2, 1}, {30, 35, 40, 25, 20, 10});
    ASSERT_TRUE(t.LoadHandMade(spec));
    Engine& e = t.e();
    RaceWindows& w = t.w();
    RecordingHooks hooks;
    FramesInOwnCourses(e);

    // No forecast data table: the first lookup fails, nothing is ranked and nothing is said.
    e.st.RecommendOrder = {0, 1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(RecommendRank(e, 2));
    EXPECT_EQ(e.st.RecommendOrder, (std::array<int, 7>{}));
    EXPECT_EQ(e.st.RecommendProb, (std::array<float, 7>{}));

    // A table, but a predicted course missing: the values read so far stay.
    FillForecastData(e, 24);
    e.st.ExpectCourse[3] = 0;
    EXPECT_FALSE(RecommendRank(e, 2));
    EXPECT_GT(e.st.RecommendProb[2], 0.0f);
    EXPECT_EQ(e.st.RecommendProb[4], 0.0f);
    EXPECT_EQ(e.st.RecommendOrder, (std::array<int, 7>{}));
    FramesInOwnCourses(e);

    // A table for another stadium only.
    e.st.ForecastData.Resize();
    e.st.ForecastData.Set(1, 23, 12, 5.0f);
    EXPECT_TRUE(RecommendRank(e, 2)); // zeros are values too
    FillForecastData(e, 24);

    // Bets of a good race first, then the race whose six rates are equal: no order, empty grids.
    RecommendDisp(e, w, 2, hooks.fn);
    EXPECT_FALSE(w.focus.grdFocus.CellValue(1, 0).isEmpty());
    EXPECT_FALSE(RecommendRank(e, 1));
    RecommendDisp(e, w, 1, hooks.fn);
    EXPECT_EQ(e.st.RecommendOrder, (std::array<int, 7>{}));
    for (int row = 1; row <= 12; ++row) {
        EXPECT_EQ(w.focus.grdFocus.CellValue(row, 0), QString());
        EXPECT_EQ(w.focus.grdFocus.CellValue(row, 2), QString());
    }
    EXPECT_EQ(w.focus.grdFocus2.CellValue(1, 0), QString());
    EXPECT_EQ(w.focus.sbStatus, QString());
    EXPECT_TRUE(w.focus.Visible);

    // A race that does not exist and a report in progress.
    e.st.ReportInProgress = true;
    RecommendDisp(e, w, 13, hooks.fn);
    EXPECT_FALSE(w.focus.Visible);
    EXPECT_EQ(hooks.shown.last(), false);
    EXPECT_TRUE(t.ui.messages.isEmpty());
    for (int p = 2; p <= 4; ++p)
        EXPECT_EQ(w.raceCard.sbStatusBar[size_t(p)], QString()) << p;
}

TEST(Recommend, ResultTextsOnlyForTheSameDay)
{
    TestDesk t;
    ASSERT_TRUE(t.LoadProgram(RealData(QStringLiteral("program/B240106.TXT")), QStringLiteral("24")));
    Engine& e = t.e();
    RaceWindows& w = t.w();
    FramesInOwnCourses(e);
    FillForecastData(e, 24);
    for (int p = 2; p <= 4; ++p)
        w.raceCard.sbStatusBar[size_t(p)] = QStringLiteral("old");

    RecommendDisp(e, w, 1); // no results loaded
    for (int p = 2; p <= 4; ++p)
        EXPECT_EQ(w.raceCard.sbStatusBar[size_t(p)], QString()) << p;

    ASSERT_TRUE(t.LoadResults(QStringLiteral("24"), RealData(QStringLiteral("results/K240105.TXT"))));
    RecommendDisp(e, w, 1); // results of the day before
    for (int p = 2; p <= 4; ++p)
        EXPECT_EQ(w.raceCard.sbStatusBar[size_t(p)], QString()) << p;
    EXPECT_EQ(w.focus.grdFocus.CellForeColor(5, 0), 0x000000u); // no hit check either
}

TEST(Recommend, VoidRaceShowsNoDividend)
{
    // 多摩川 4 January 2024, race 11: all six boats flew; the results say レース不成立.
    TestDesk t;
    ASSERT_TRUE(t.LoadProgram(RealData(QStringLiteral("program/B240104.TXT")), QStringLiteral("05")));
    ASSERT_TRUE(t.LoadResults(QStringLiteral("05"), RealData(QStringLiteral("results/K240104.TXT"))));
    Engine& e = t.e();
    RaceWindows& w = t.w();
    FramesInOwnCourses(e);
    FillForecastData(e, 5);
    w.focus.EnsureGrids();
    w.raceCard.sbStatusBar[3] = QStringLiteral("old");
    RecommendDisp(e, w, 11);
    EXPECT_EQ(w.raceCard.sbStatusBar[2], QStringLiteral("進入： 123456  返還： 123456"));
    EXPECT_EQ(w.raceCard.sbStatusBar[3], QString());
    EXPECT_EQ(w.raceCard.sbStatusBar[4], QStringLiteral("レース不成立"));
    EXPECT_TRUE(redRows(w.focus.grdFocus, 0).isEmpty()); // no hit check
    EXPECT_TRUE(redRows(w.focus.grdFocus, 2).isEmpty());
}

TEST(Recommend, FlyingBoatsRefundsAndDividendKinds)
{
    // 若松 8 May 2024, race 2: frames 1, 2, 3 and 5 flew; 4-6 finished; 2連単 paid 100 yen.
    // The program of that day is hand-made with the same date.
    const QString code = QStringLiteral("20");
    auto run = [&](const QString& raceTail, const QByteArray& results, int raceNo) {
        auto t = std::make_unique<TestDesk>();
        ProgramSpec spec;
        spec.code = code;
        spec.year = 2024;
        spec.month = 5;
        spec.day = 8;
        spec.raceTail = raceTail;
        spec.races << plainRace({6, 5, 4, 3, 2, 1}, {30, 35, 40, 25, 20, 10})
                   << plainRace({6, 5, 4, 3, 2, 1}, {30, 35, 40, 25, 20, 10});
        EXPECT_TRUE(t->LoadHandMade(spec));
        const QString path = t->tmp.filePath(QStringLiteral("K_TEST.TXT"));
        WriteAll(path, results);
        EXPECT_TRUE(t->LoadResults(code, path));
        FramesInOwnCourses(t->e());
        FillForecastData(t->e(), 20);
        RecommendDisp(t->e(), t->w(), raceNo);
        return t;
    };
    const QByteArray real = ReadAll(RealData(QStringLiteral("results/K240508.TXT")));
    const QString plain = QStringLiteral("  予選　　　　          Ｈ１８００ｍ  電話投票締切予定１５：１７ ");
    const QString quinellaOnly = QStringLiteral("  予選　　　　２連複    Ｈ１８００ｍ  電話投票締切予定１５：１７ ");

    auto t = run(plain, real, 2);
    EXPECT_EQ(t->w().raceCard.sbStatusBar[2], QStringLiteral("進入： 123456  返還： 1235"));
    EXPECT_EQ(t->w().raceCard.sbStatusBar[4], QStringLiteral("結果：４－６  配当： 100円"));

    // Race 1 (3-5: 2連単 980, 2連複 950) as a 2連複-only race pays the 2連複.
    t = run(quinellaOnly, real, 1);
    EXPECT_EQ(t->e().Bangumi.VoteType(1), 2);
    EXPECT_EQ(t->w().raceCard.sbStatusBar[4], QStringLiteral("結果：３－５  配当： 950円"));

    // Without a 2連単 payout the result reads 3=5 and the 2連複 is paid.
    QStringList lines = DecodeLines(real);
    bool replaced = false;
    for (QString& line : lines)
        if (!replaced && line.contains(QStringLiteral("２連単   3-5        980"))) {
            line = QStringLiteral("        ２連単   不成立");
            replaced = true;
        }
    ASSERT_TRUE(replaced);
    t = run(plain, EncodeLines(lines), 1);
    EXPECT_EQ(t->e().Kekka.DividendRensyoTansiki(1), 0);
    EXPECT_EQ(t->w().raceCard.sbStatusBar[4], QStringLiteral("結果：３＝５  配当： 950円"));
}

TEST(Recommend, HitCheck)
{
    struct Case {
        const char* name;
        const char* code;
        const char* file;
        int raceNo;
        std::array<int, 7> order;
        QVector<int> rentan2, rentan3, renfuku2, renfuku3; // red rows
    };
    const Case cases[] = {
        // 若松 11R of 8 May 2024 ended 1-2-3: the full-width 1-2 and 1-2-3 hit after narrowing.
        {"1-2-3 on order 1 2 3 4", "20", "results/K240508.TXT", 11, {0, 1, 2, 3, 4, 5, 6}, {1}, {1}, {1}, {1}},
        // 江戸川 9R of 6 January 2024 ended 3-2-1: only the unordered bets hit (2-3, 1-2-3).
        {"3-2 hits the unordered 2-3", "04", "results/K240106.TXT", 9, {0, 1, 2, 3, 4, 5, 6}, {}, {}, {4}, {1}},
        // 若松 2R: 4-6 finished, the third line is a boat that flew (frame 1): no third place,
        // so 4-6-1 does not hit.
        {"no third place", "20", "results/K240508.TXT", 2, {0, 4, 6, 1, 2, 3, 5}, {1}, {}, {1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDesk t;
        Engine& e = t.e();
        RaceWindows& w = t.w();
        ASSERT_TRUE(t.LoadResults(QString::fromLatin1(c.code), RealData(QString::fromLatin1(c.file))));
        EXPECT_FALSE(w.focus.GridsReady());
        e.st.RecommendOrder = c.order;
        DispFocus(e, w, c.raceNo);
        CheckResult(e, w, c.raceNo);
        EXPECT_EQ(redRows(w.focus.grdFocus, 0), c.rentan2);
        EXPECT_EQ(redRows(w.focus.grdFocus, 2), c.rentan3);
        EXPECT_EQ(redRows(w.focus.grdFocus2, 0), c.renfuku2);
        EXPECT_EQ(redRows(w.focus.grdFocus2, 2), c.renfuku3);
        // The next display starts black again.
        DispFocus(e, w, c.raceNo);
        EXPECT_TRUE(redRows(w.focus.grdFocus, 0).isEmpty());
        EXPECT_TRUE(redRows(w.focus.grdFocus2, 2).isEmpty());
    }

    // The check creates the grids on first use and fails silently without results.
    TestDesk t;
    CheckResult(t.e(), t.w(), 1);
    EXPECT_TRUE(t.w().focus.GridsReady());
    CheckResult(t.e(), t.w(), 99);
    EXPECT_TRUE(t.ui.messages.isEmpty());
}
