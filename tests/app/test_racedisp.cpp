// The full refresh over a whole program folder, loaded as the main window loads a stadium.
#include "app/appcontext.h"
#include "app/racedisp.h"
#include "app/selection.h"
#include "datafiles/bangumifile.h"
#include "engine/figures.h"
#include "userindex/mUserSisu.h"
#include "display/racewindows.h"
#include "common/errors.h"
#include "engine/engine.h"
#include "engine/forecastdata.h"
#include "platform/programfolder.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Hooks stores each window hook the refresh calls as a short text, so a test can compare both the
// calls and their order; for example, choosing race 1 records "close", "user1", "companions1",
// "result1".
class Hooks : public RaceHooks {
public:
    void ShowUserSisu(int raceNo) override { calls << QStringLiteral("user%1").arg(raceNo); }
    void CloseCommentWindow() override { calls << QStringLiteral("close"); }
    void ShowCompanionWindows(int raceNo) override { calls << QStringLiteral("companions%1").arg(raceNo); }
    void ShowResultWindow(int raceNo) override { calls << QStringLiteral("result%1").arg(raceNo); }
    // Calls pile up across refreshes; a test clears the list before it checks what one later step
    // does.
    QStringList calls;
};

// The demo folder's files copied into a temporary program folder, minus `leaveOut`.
struct Folder {
    // Copies every file of the demo folder except the named ones, so leaving a name out gives a
    // program folder that lacks that file; the copy results are not checked.
    explicit Folder(const QStringList& leaveOut = {})
    {
        // The demo folder sits two levels above the test data directory.
        const QDir demo(TestDataDir() + QStringLiteral("/../../demo"));
        for (const QString& name : demo.entryList(QDir::Files))
            if (!leaveOut.contains(name))
                QFile::copy(demo.filePath(name), tmp.filePath(name));
    }
    // QTemporaryDir deletes its folder when the Folder is destroyed, so the Folder must live as
    // long as anything loaded from its path.
    QTemporaryDir tmp;
};

// Loaded prepares an engine and windows the way the main window does before a stadium is chosen:
// the race card is loaded, the bets grids exist and the forecast data table is read.
struct Loaded {
    // Members are initialised in declaration order (folder, ui, e), so the engine receives an
    // initialised folder and ui even though only two of them appear in the list.
    explicit Loaded(const QString& root) : folder(root), e(folder, ui)
    {
        // The race card and the bets grids are prepared here because the refresh writes cells into
        // them.
        w.raceCard.Load(0);
        w.focus.EnsureGrids();
        // The forecast data version comes from the load through ValueOrShow, with -1 as the
        // fallback value passed in.
        e.st.ForecastDataVersion = ValueOrShow(ui, ForecastDataLoad(QString(), e.st.ForecastData, folder), -1);
    }
    ProgramFolder folder;
    RecordingUi ui;
    Engine e;
    RaceWindows w;
    Hooks hooks;
};

} // namespace

// The demo folder loads stadium 24, and choosing race 1 fires the four hooks in order and fills
// the race card, the bets grid and the status bar with the demo's values.
TEST(RaceDisp, DemoRaceFillsEveryWindowInOrder)
{
    Folder f;
    Loaded l(f.tmp.path());
    ASSERT_TRUE(LoadStadium(l.e, 24, f.tmp.path()));
    EXPECT_TRUE(l.e.SensyuLoaded);
    EXPECT_TRUE(l.e.KekkaLoaded);
    EXPECT_EQ(l.e.Meeting.Days(), 5);
    // ChooseRace returns the race number it selected, here 1.
    ASSERT_EQ(ChooseRace(l.e, l.w, l.hooks, 1), 1);
    // No message reached the ui, so the refresh ran without showing an error.
    EXPECT_TRUE(l.ui.messages.isEmpty());
    EXPECT_EQ(l.hooks.calls, (QStringList{QStringLiteral("close"), QStringLiteral("user1"), QStringLiteral("companions1"),
                                          QStringLiteral("result1")}));
    const Engine& e = l.e;
    const RaceWindows& w = l.w;
    EXPECT_EQ(w.raceCard.flexBangumi.CellValue(1, 1), QStringLiteral("5086"));
    EXPECT_EQ(w.raceCard.lblClosingHour[1].Caption, QStringLiteral("17:41"));
    EXPECT_FALSE(w.raceCard.lblTanpyo.Caption.isEmpty());
    // Every frame has a course and every course a frame.
    QList<int> courses, frames;
    // Gathers the expected course and frame of the six frames.
    for (int i = 1; i <= 6; ++i) {
        courses << e.st.ExpectCourse[i];
        frames << e.st.ExpectWaku[i];
    }
    // After sorting, each list must be exactly 1..6, so no course or frame is given twice or
    // skipped.
    std::sort(courses.begin(), courses.end());
    std::sort(frames.begin(), frames.end());
    EXPECT_EQ(courses, (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(frames, (QList<int>{1, 2, 3, 4, 5, 6}));
    // The demo's forecast data gives an order, and the bets window lists it.
    EXPECT_NE(e.st.RecommendOrder[1], 0);
    EXPECT_FALSE(w.focus.grdFocus.CellValue(1, 0).isEmpty());
    // The day's results: 1-2, 220 yen.
    EXPECT_EQ(w.raceCard.sbStatusBar[4], QStringLiteral("結果：１－２  配当： 220円"));
}

// With the forecast data table, the stadium data, the results file and the day's archive left out,
// the stadium still loads and the refresh shows no message; it only leaves the related figures
// empty or zero.
TEST(RaceDisp, MissingWorkingFilesGiveTheDocumentedEmptyResults)
{
    Folder f({QStringLiteral("VDATA.QVL"), QStringLiteral("KDATA.QVL"), QStringLiteral("KEKKA.QVL"),
              QStringLiteral("k240106.lzh")});
    Loaded l(f.tmp.path());
    ASSERT_TRUE(LoadStadium(l.e, 24, f.tmp.path()));
    EXPECT_FALSE(l.e.KekkaLoaded);
    // Only the effects are checked here, not the returned race number.
    ChooseRace(l.e, l.w, l.hooks, 3);
    EXPECT_TRUE(l.ui.messages.isEmpty());
    // No forecast data: no order, empty bets; no results: panels 2-4 empty, no result window.
    EXPECT_EQ(l.e.st.RecommendOrder[1], 0);
    EXPECT_TRUE(l.w.focus.grdFocus.CellValue(1, 0).isEmpty());
    EXPECT_TRUE(l.w.raceCard.sbStatusBar[4].isEmpty());
    EXPECT_FALSE(l.hooks.calls.contains(QStringLiteral("result3")));
    // No stadium data: the figures read zero.
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(l.e.st.KDataCourse[c][1], 0.0f);
    // The race card still shows the race.
    EXPECT_EQ(l.w.raceCard.flexBangumi.CellValue(1, 0), QStringLiteral("1"));
}

// A missing racer file still lets the stadium load, and the racer grid still lists the frames;
// race numbers 0 and 13 are handled without a refresh.
TEST(RaceDisp, NoRacerFileAndBadRaceNumbers)
{
    Folder f({QStringLiteral("SENSYU.QVL")});
    Loaded l(f.tmp.path());
    ASSERT_TRUE(LoadStadium(l.e, 24, f.tmp.path()));
    EXPECT_FALSE(l.e.SensyuLoaded);
    // Messages the load showed are discarded; this test does not check them.
    l.ui.messages.clear();
    ChooseRace(l.e, l.w, l.hooks, 12);
    EXPECT_EQ(l.w.raceCard.flexSensyu.CellValue(1, 0), QStringLiteral("1"));
    l.hooks.calls.clear();
    // Race 0 makes RaceDisp close the comments window and nothing else, as the single recorded
    // call shows.
    RaceDisp(l.e, l.w, l.hooks, 0); // nothing but closing the comments window
    EXPECT_EQ(l.hooks.calls, QStringList{QStringLiteral("close")});
    // 13 is past the day's last race, so ChooseRace returns 0 instead of the race number.
    EXPECT_EQ(ChooseRace(l.e, l.w, l.hooks, 13), 0);
    // A stadium that does not race that day.
    EXPECT_FALSE(LoadStadium(l.e, 7, f.tmp.path()));
    EXPECT_FALSE(LoadStadium(l.e, 25, f.tmp.path()));
}

namespace {

// Every figure the back-test and the report read, as texts.
QStringList figureTexts(Engine& e, const UserSisuSet& set, int raceNo)
{
    // Every figure is turned into text so that two engines can be compared with one list equality,
    // and a mismatch names the value that differs.
    const RaceFigures f = RaceFiguresGet(e, raceNo);
    QStringList t;
    // Nine significant digits are enough to write any float exactly, so even a last-bit difference
    // between the two refreshes shows.
    auto num = [](double v) { return QString::number(v, 'g', 9); };
    for (int i = 1; i <= 6; ++i) {
        t << QString::number(f.ExpectCourse[i]) << QString::number(f.ExpectWaku[i]) << f.ExpectTactics[i]
          << QString::number(f.Marks.Namihei[i]) << QString::number(f.Marks.Funakichi[i])
          << QString::number(f.Marks.Yosuke[i]) << num(f.RaceStrength[i]) << QString::number(f.RecommendOrder[i])
          << num(f.RecommendProb[i]);
        for (int j = 1; j <= 6; ++j)
            t << num(f.ForecastOdds[i][j]);
    }
    t << f.RaceType << QString::number(f.TopConfidence.Frame) << QString::number(f.TopConfidence.Percent);
    // Each bet becomes "frames/count main", for example "1-2-3/41", so the bet lists of both sides
    // must match in content and in order.
    for (const BetList* list : {&f.Bets.Rentan2, &f.Bets.Rentan3, &f.Bets.Renfuku2, &f.Bets.Renfuku3})
        for (const Bet& b : *list)
            t << QStringLiteral("%1-%2-%3/%4%5").arg(b.Frames[0]).arg(b.Frames[1]).arg(b.Frames[2]).arg(b.Count).arg(b.Main);
    // A user index error becomes a text with its number, so both sides must fail in the same way
    // to compare equal.
    try {
        const UserSisuValues values = CalcUserSisu(e, set, raceNo);
        for (int i = 1; i <= 6; ++i)
            t << num(values[i]);
        for (const QString& bet : MakeUserBets(e, set, values))
            t << bet;
    } catch (const QvError& err) {
        t << QStringLiteral("user index error %1").arg(err.number());
    }
    return t;
}

} // namespace

// The back-test's refresh without windows gives the figures of the desktop's full refresh, race
// after race (what one race leaves behind is what the next starts from), over a real day of
// every stadium, with and without the forecast data table and the racer file.
TEST(RaceDisp, FiguresRefreshGivesTheFiguresOfTheFullRefresh)
{
    // The three cases run with every file, without VDATA.QVL and without the racer file.
    struct Case {
        const char* name;
        bool vdata, racers;
    } cases[] = {{"every file", true, true}, {"no forecast data", false, true}, {"no racer file", true, false}};
    const QString demo = TestDataDir() + QStringLiteral("/../../demo");
    for (const Case& c : cases) {
        QTemporaryDir tmp;
        // The real day archives go into the shared root that LoadStadium is given, so both program
        // folders read the same days.
        for (const char* k : {"k240101.lzh", "k240102.lzh", "k240103.lzh"})
            QFile::copy(RealData(QStringLiteral("lzh/") + QLatin1String(k)), tmp.filePath(QLatin1String(k)));
        QStringList roots;
        // "full" is refreshed with windows and "figures" without; both get the same files, so only
        // the refresh path differs.
        for (const char* sub : {"full", "figures"}) {
            const QString root = tmp.filePath(QLatin1String(sub));
            QDir().mkpath(root);
            if (c.vdata)
                QFile::copy(demo + QStringLiteral("/VDATA.QVL"), root + QStringLiteral("/VDATA.QVL"));
            if (c.racers)
                QFile::copy(RealData(QStringLiteral("fan/fan2004.txt")), root + QStringLiteral("/SENSYU.QVL"));
            QFile::copy(demo + QStringLiteral("/Users.qvl"), root + QStringLiteral("/Users.qvl"));
            roots << root;
        }
        RecordingUi ui;
        // Both contexts share one RecordingUi.
        AppContext full(roots[0], ui), figures(roots[1], ui);
        // Only the full context gets its race card and bets grids prepared, because only it draws
        // windows.
        full.windows.raceCard.Load(0);
        full.windows.focus.EnsureGrids();
        for (AppContext* app : {&full, &figures}) {
            // Both contexts initialise the same way, make user index 1 active and convert the same
            // program file, so they start from equal states.
            app->Initialise(nullptr);
            app->userSisu.ActiveUserSisu = 1;
            ASSERT_TRUE(app->engine.Bangumi.FileConv(RealData(QStringLiteral("program/B240104.TXT")))) << c.name;
        }
        KaisaiTable kaisai;
        // KaisaiCheck marks the stadiums that race that day; empty entries are skipped.
        ASSERT_TRUE(full.engine.Bangumi.KaisaiCheck(kaisai));
        int races = 0;
        for (int code = 1; code <= 24; ++code) {
            if (kaisai[size_t(code)].isEmpty())
                continue;
            ASSERT_TRUE(LoadStadium(full.engine, code, tmp.path()));
            ASSERT_TRUE(LoadStadium(figures.engine, code, tmp.path()));
            for (int r = 1; r <= full.engine.Bangumi.RaceNumbers(); ++r) {
                // Races 5 and 10 are chosen with forceFixed set, so both refresh paths are
                // compared with the flag on and off.
                const bool forceFixed = r % 5 == 0;
                // The AppContext itself serves as the hooks of the full refresh.
                ASSERT_EQ(ChooseRace(full.engine, full.windows, full, r, forceFixed), r);
                ASSERT_EQ(ChooseRaceFigures(figures.engine, r, forceFixed), r);
                // Nothing is reset between races, so anything a race leaves in one engine but not
                // the other shows up in a later race.
                ASSERT_EQ(figureTexts(figures.engine, figures.userSisu, r), figureTexts(full.engine, full.userSisu, r))
                    << c.name << " stadium " << code << " race " << r;
                ++races;
            }
        }
        // More than 150 races shows the loop really went through the day's stadiums.
        EXPECT_GT(races, 150) << c.name;
    }
}
