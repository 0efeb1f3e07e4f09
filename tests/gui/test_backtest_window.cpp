// The back-test window over the real January days: a run in the background fills the tables
// and the chart, the tables sort by number, a table exports as the same CSV as the command line.
#include "app/tablebuilder.h"
#include "common/cp932.h"
#include "backtest/tables.h"
#include "gui/windows/frmBacktest.h"
#include "guiapp.h"
#include "platform/fileio.h"
#include "support/testsupport.h"

#include <QDateEdit>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

void copyArchive(const QString& folder)
{
    // Copies every January program and result archive, plus the fan file, into the folder the back
    // test reads.
    const QString lzh = RealData(QStringLiteral("lzh"));
    for (const QString& name : QDir(lzh).entryList({QStringLiteral("b2401*.lzh"), QStringLiteral("k2401*.lzh")}))
        QFile::copy(lzh + QLatin1Char('/') + name, folder + QLatin1Char('/') + name);
    QFile::copy(RealData(QStringLiteral("fan/fan2004.txt")), folder + QStringLiteral("/fan2004.txt"));
}

// Runs the event loop until the window reports the end of its run (or a generous limit).
bool runAndWait(frmBacktest& w)
{
    QEventLoop loop;
    bool ended = false;
    // `ended` tells a real finish apart from the timeout below, since both stop the loop.
    QObject::connect(&w, &frmBacktest::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    // A ten-minute limit (600000 ms); if it ends the loop, the function returns false.
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    w.cmdRun()->click();
    loop.exec();
    return ended;
}

int column(QTableWidget* t, const QString& header)
{
    // Returns the index of the first column whose header text matches, or -1 if none does.
    for (int c = 0; c < t->columnCount(); ++c)
        if (t->horizontalHeaderItem(c)->text() == header)
            return c;
    return -1;
}

} // namespace

TEST(BacktestWindow, RunsFillsSortsAndExports)
{
    TestApplication();
    QTemporaryDir dir;
    copyArchive(dir.path());
    ForecastDataTable table;
    // The forecast data is built from Jan 1–4 only, before the run over Jan 5–6.
    ASSERT_TRUE(BuildForecastData(dir.path(), table, nullptr, QDate(2024, 1, 1), QDate(2024, 1, 4)));
    const QString vdata = dir.filePath(QStringLiteral("VDATA.QVL"));
    ASSERT_TRUE(WriteFileAtomic(vdata, ForecastDataEncode(table, 1)));

    frmBacktest w(dir.path(), vdata);
    w.dtpFrom()->setDate(QDate(2024, 1, 5));
    w.dtpTo()->setDate(QDate(2024, 1, 6));
    w.show();
    ASSERT_TRUE(runAndWait(w));
    EXPECT_FALSE(w.Running());
    EXPECT_TRUE(w.cmdRun()->isEnabled());
    EXPECT_FALSE(w.cmdCancel()->isEnabled());
    // Four tables and the chart.
    ASSERT_EQ(w.tabs()->count(), 5);
    EXPECT_EQ(w.tabs()->tabText(4), QStringLiteral("累積収支"));

    QTableWidget* bets = w.table(2);
    ASSERT_TRUE(bets);
    EXPECT_GT(bets->rowCount(), 6);
    const int rate = column(bets, QStringLiteral("回収率"));
    ASSERT_GE(rate, 0);
    bets->sortItems(rate, Qt::DescendingOrder);
    for (int r = 1; r < bets->rowCount(); ++r)
        EXPECT_GE(bets->item(r - 1, rate)->text().toDouble(), bets->item(r, rate)->text().toDouble()) << r;

    if (const QByteArray shot = qgetenv("QUORVEL_SCREENSHOT_DIR"); !shot.isEmpty()) {
        w.tabs()->setCurrentIndex(2);
        w.grab().save(QString::fromLocal8Bit(shot) + QStringLiteral("/backtest_bets.png"));
        w.tabs()->setCurrentIndex(4);
        w.grab().save(QString::fromLocal8Bit(shot) + QStringLiteral("/backtest_chart.png"));
    }

    const QString csv = dir.filePath(QStringLiteral("forecasters.csv"));
    // Table 0 is exported, and its first bytes must be the CP932 encoding of the header.
    ASSERT_TRUE(w.ExportCsv(0, csv));
    const QByteArray bytes = ReadAll(csv);
    EXPECT_TRUE(bytes.startsWith(TextToCp932(QStringLiteral("区分,値,予想家,"))));
    // A target inside a folder that does not exist makes the export return false.
    EXPECT_FALSE(w.ExportCsv(0, dir.filePath(QStringLiteral("missing/x.csv"))));
}

TEST(BacktestWindow, AMissingFolderSaysSo)
{
    TestApplication();
    QTemporaryDir dir;
    // A folder that does not exist with no data file: the run still ends with `finished`, builds
    // no tabs and leaves Run enabled.
    frmBacktest w(dir.filePath(QStringLiteral("none")), QString());
    ASSERT_TRUE(runAndWait(w));
    EXPECT_EQ(w.tabs()->count(), 0);
    EXPECT_TRUE(w.cmdRun()->isEnabled());
}
