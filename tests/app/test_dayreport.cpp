// The day report of the demo's 大村 day, checked line by line against the windows it copies:
// after the report, each race is refreshed again and its block must read what the race card,
// the racer table, the user bets and the bets window then show.
#include "app/appcontext.h"
#include "app/dayreportrun.h"
#include "app/selection.h"
#include "common/cp932.h"
#include "common/errors.h"
#include "engine/engine.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct DemoDay {
    DemoDay()
    {
        const QDir demo(TestDataDir() + QStringLiteral("/../../demo"));
        for (const QString& name : demo.entryList(QDir::Files))
            QFile::copy(demo.filePath(name), tmp.filePath(name));
        app = std::make_unique<AppContext>(tmp.path(), ui);
        app->Initialise(nullptr);
        app->windows.raceCard.Load(app->display.DispStyle);
        app->windows.focus.EnsureGrids();
        loaded = LoadStadium(app->engine, 24, tmp.path());
    }
    void select(int r) { ChooseRace(app->engine, app->windows, *app, r); }
    bool build(DayReport& report)
    {
        return BuildDayReport(app->engine, app->windows, [this](int r) {
            EXPECT_TRUE(app->engine.st.ReportInProgress);
            select(r);
        }, report);
    }
    QTemporaryDir tmp;
    RecordingUi ui;
    std::unique_ptr<AppContext> app;
    bool loaded = false;
};

const QString kRule = QString(51, QChar(0x2500));

// The race blocks of pages 1-4 in order, each as its lines (the page headings left out).
QVector<QStringList> raceBlocks(const DayReport& report, const QString& heading)
{
    QVector<QStringList> blocks;
    QStringList current;
    for (int k = 0; k < 4; ++k) {
        QStringList lines = report.Page(k).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.takeFirst(), heading) << k;
        EXPECT_TRUE(lines.takeLast().isEmpty()); // the page ends with a line break
        for (const QString& l : lines) {
            current << l;
            if (l == kRule) {
                blocks << current;
                current.clear();
            }
        }
        EXPECT_TRUE(current.isEmpty()) << k;
    }
    return blocks;
}

TEST(DayReport, DemoDayReadsWhatTheWindowsShow)
{
    DemoDay d;
    ASSERT_TRUE(d.loaded);
    Engine& e = d.app->engine;
    const RaceWindows& w = d.app->windows;
    DayReport report;
    ASSERT_TRUE(d.build(report));
    EXPECT_FALSE(e.st.ReportInProgress);
    const QString heading = QStringLiteral("大村競艇場 - ") + e.Bangumi.Title();
    EXPECT_EQ(report.Heading(), heading);

    const QVector<QStringList> blocks = raceBlocks(report, heading);
    ASSERT_EQ(blocks.size(), 12);
    for (int r = 1; r <= 12; ++r) {
        d.select(r);
        const QStringList& b = blocks[r - 1];
        ASSERT_EQ(b.size(), 29) << r;
        EXPECT_EQ(b[0], e.Bangumi.RaceTitle(r) + QStringLiteral("   【") + w.raceCard.lblTanpyo.Caption + QStringLiteral("】"));
        for (int f = 1; f <= 6; ++f) {
            // Program line: frame, number and name as the race card shows them.
            const QStringList words = b[1 + f].split(QLatin1Char(' '), Qt::SkipEmptyParts);
            EXPECT_EQ(words.mid(0, 3), QStringList({QString::number(f), e.Bangumi.SensyuNo(r, f), e.Bangumi.SensyuName(r, f)}));
            EXPECT_EQ(w.raceCard.flexBangumi.CellValue(f, 1), e.Bangumi.SensyuNo(r, f));
            // Statistics line: the user index and the three marks of the racer table.
            const QString& stats = b[9 + f];
            QString marks;
            for (int col = 23; col <= 25; ++col) {
                const QString m = w.raceCard.flexSensyu.CellValue(f, col);
                marks += m.isEmpty() ? QString(QChar(0x3000)) : m;
            }
            EXPECT_TRUE(stats.endsWith(marks)) << r << " " << f;
            const QString user = w.raceCard.flexSensyu.CellValue(f, 22);
            EXPECT_TRUE(stats.contains(user.isEmpty() ? QStringLiteral("------") : user.left(6).rightJustified(6) + QStringLiteral("  ")))
                << r << " " << f;
            EXPECT_TRUE(stats.startsWith(QString::number(f) + QStringLiteral("  "))) << r << " " << f;
        }
        for (int c = 1; c <= 6; ++c) {
            // Course line: the predicted frame, its racer, its tactics and the user bet.
            const QString& line = b[17 + c];
            const int f = e.st.ExpectWaku[size_t(c)];
            EXPECT_TRUE(line.startsWith(QStringLiteral("%1ｺｰｽ：  %2  %3").arg(c).arg(f).arg(e.Bangumi.SensyuName(r, f))))
                << line.toStdString();
            const UserBetLine& bet = w.raceCard.userBets[size_t(c - 1)];
            const QString tail = e.st.ExpectTactics[size_t(c)] + QString(8, QLatin1Char(' ')) + bet.lblUserFunaken.Caption
                                 + QStringLiteral(" - ") + bet.lblUserFunaken2.Caption;
            EXPECT_TRUE(line.endsWith(tail.trimmed())) << line.toStdString();
        }
        QString bets = QStringLiteral("★推奨舟券：");
        for (int row = 1; row <= 6; ++row)
            bets += QStringLiteral("  ") + w.focus.grdFocus.CellValue(row, 0);
        EXPECT_EQ(b[25], bets + QStringLiteral("  ") + w.focus.sbStatus);
        EXPECT_TRUE(b[27].startsWith(QStringLiteral("   結果：     →")));
        // The summary holds the race with its ordered bets.
        EXPECT_TRUE(report.Page(4).contains(e.Bangumi.RaceTitle(r) + QStringLiteral("   ") + w.raceCard.lblTanpyo.Caption
                                            + QStringLiteral("\r\n  ") + w.focus.grdFocus.CellValue(0, 0).trimmed()));
    }
    // A hand-checked program line (the raw program: "1 5086本村　大24長崎53B1 5.08 28.75 ... 67 42.42
    // 46 34.19 132 364 14   9", scored 6.13, 10th).
    EXPECT_EQ(blocks[0][2], QStringLiteral("1  5086  本村　大  24  長崎  53  B1   5.08   28.75  67   42.42  46   34.19  "
                                           "132 364 14    6.13(10)  9"));
    EXPECT_TRUE(report.Page(4).startsWith(heading + QStringLiteral("\r\n")));
    // The saved text: five pages, each followed by a line break, in code page 932.
    const QByteArray bytes = DayReportFileBytes(report);
    EXPECT_EQ(Cp932ToText(bytes), report.FileText());
    EXPECT_FALSE(bytes.contains('?'));
}

TEST(DayReport, WithoutTheRacerFileEachRaceSaysSo)
{
    DemoDay d;
    ASSERT_TRUE(d.loaded);
    d.app->engine.SensyuLoaded = false;
    DayReport report;
    ASSERT_TRUE(d.build(report));
    const QStringList lines = report.Page(0).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines[9].isEmpty());
    EXPECT_EQ(lines[10], QStringLiteral("選手ファイルがありません"));
    EXPECT_TRUE(lines[11].isEmpty());
    EXPECT_TRUE(report.Page(4).isEmpty());
}

TEST(DayReport, AnErrorStopsTheBuildingAndKeepsThePagesWritten)
{
    DemoDay d;
    ASSERT_TRUE(d.loaded);
    DayReport report;
    const bool complete = BuildDayReport(d.app->engine, d.app->windows, [&](int r) {
        if (r == 5)
            throw QvError(53);
        d.select(r);
    }, report);
    EXPECT_FALSE(complete);
    EXPECT_FALSE(d.app->engine.st.ReportInProgress);
    ASSERT_EQ(d.ui.messages.size(), 1);
    EXPECT_EQ(d.ui.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(report.Page(0).count(kRule), 3);
    EXPECT_EQ(report.Page(1).count(kRule), 1); // race 4 only
}

} // namespace
