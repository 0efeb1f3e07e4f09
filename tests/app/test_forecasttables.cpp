// "予想データを作成" without the window: both tables built from the download folder's archives
// and installed together, the previous copies kept, and everything put back when the build is
// cancelled or a write fails.
#include "app/forecasttables.h"

#include "engine/forecastdata.h"
#include "platform/fileio.h"
#include "platform/inifile.h"
#include "platform/programfolder.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads a whole file, or gives the marker <missing> when it cannot be read. A compare against
// expected bytes therefore fails with a readable value when a file is absent.
QByteArray bytesOf(const QString& path)
{
    QByteArray b;
    return ReadFileBytes(path, &b) ? b : QByteArray("<missing>");
}

// Four real archives for 1 and 2 Jan are copied into the download folder. The program folder gets
// the demo's tables as the previous copies, and their bytes are kept in oldVdata, oldPeriod and
// oldKdata for expectUnchanged and the backup checks.
class ForecastTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"b240101.lzh", "k240101.lzh", "b240102.lzh", "k240102.lzh"})
            ASSERT_TRUE(QFile::copy(RealData(QStringLiteral("lzh/") + QLatin1String(name)), download.filePath(QLatin1String(name))));
        oldVdata = bytesOf(TestDataDir() + QStringLiteral("/../../demo/VDATA.QVL"));
        // The demo table must be 14403 bytes long. Its last three bytes are then set to "041", and
        // the tests below expect the first new table to be edition 42 and the next one 43.
        ASSERT_EQ(oldVdata.size(), 14403);
        oldVdata.replace(14400, 3, "041");
        oldKdata = bytesOf(TestDataDir() + QStringLiteral("/../../demo/KDATA.QVL"));
        oldPeriod = "2023/12/01-2023/12/31\r\n";
        ASSERT_TRUE(WriteAll(path("VDATA.QVL"), oldVdata));
        ASSERT_TRUE(WriteAll(path("VDATA.QVL.period"), oldPeriod));
        ASSERT_TRUE(WriteAll(path("KDATA.QVL"), oldKdata));
        // What the stadium pages' reader keeps beside the rates.
        ASSERT_TRUE(cIniFile::MySetString(path("KDATA.QVL"), QStringLiteral("24#"), QStringLiteral("Place"), QStringLiteral("長崎県大村市")));
        ASSERT_TRUE(cIniFile::MySetString(path("KDATA.QVL"), QStringLiteral("24#"), QStringLiteral("LastUpdate"), QStringLiteral("2023/12/01")));
        // KDATA.QVL is read again after the two INI writes, so the reference includes Place and
        // LastUpdate.
        oldKdata = bytesOf(path("KDATA.QVL"));
    }

    QString kdata(const char* section, const char* key) const
    {
        return cIniFile::MyGetString(path("KDATA.QVL"), QLatin1String(section), QLatin1String(key), QStringLiteral("<none>"));
    }

    QString path(const char* name) const { return program.filePath(QLatin1String(name)); }

    // The program folder's tables are as they were before the command.
    void expectUnchanged() const
    {
        EXPECT_EQ(bytesOf(path("VDATA.QVL")), oldVdata);
        EXPECT_EQ(bytesOf(path("VDATA.QVL.period")), oldPeriod);
        EXPECT_EQ(bytesOf(path("KDATA.QVL")), oldKdata);
    }

    QTemporaryDir download, program;
    ProgramFolder folder{program.path()};
    QByteArray oldVdata, oldKdata, oldPeriod;
};

} // namespace

// Progress always reports 100 as the total. The steps start at 0, never go down, and the last one
// before the return lies between 50 and 99.
TEST_F(ForecastTables, BuildsBothKeepsThePreviousAndCountsTheRaces)
{
    QVector<int> steps;
    TableBuildControl control;
    control.step = [&steps](int done, int total) {
        ASSERT_EQ(total, 100);
        steps << done;
    };
    const ForecastTablesResult r = MakeForecastTables(download.path(), folder, control);
    ASSERT_EQ(r.outcome, ForecastTablesResult::Outcome::Made);

    // The same table the command line builds from the same folder.
    ForecastDataTable expected;
    TableBuildStats st;
    // BuildForecastData on the same download folder gives the reference table. VDATA.QVL must
    // equal its encoding with edition 42, and ForecastDataCheck must read that edition back from
    // the program folder.
    ASSERT_TRUE(BuildForecastData(download.path(), expected, &st));
    EXPECT_EQ(r.vdata.races, st.races);
    EXPECT_GT(r.vdata.races, 200);
    EXPECT_EQ(r.kdata.resultFiles, 2);
    EXPECT_EQ(r.edition, 42);
    EXPECT_EQ(bytesOf(path("VDATA.QVL")), ForecastDataEncode(expected, 42));
    EXPECT_EQ(ForecastDataCheck(QString(), folder), 42);
    // The period runs from the first to the last archive day, 1 to 2 Jan 2024.
    EXPECT_EQ(bytesOf(path("VDATA.QVL.period")), QByteArray("2024/01/01-2024/01/02\r\n"));
    // The stadium file: the counted rates and period of the stadiums that raced, everything
    // else as the stadium pages left it.
    QTemporaryDir built;
    // The stadium file is built on its own into a temporary K to compare against. Stadium 24 takes
    // its rates from it, and Period is rewritten with ～, while Place and LastUpdate survive.
    // Stadium 04 has no value in the built file and keeps the demo's 41.7, so only stadiums that
    // raced are overwritten.
    ASSERT_TRUE(BuildStadiumData(download.path(), built.filePath(QStringLiteral("K"))));
    auto builtValue = [&built](const char* section, const char* key) {
        return cIniFile::MyGetString(built.filePath(QStringLiteral("K")), QLatin1String(section), QLatin1String(key), QStringLiteral("<none>"));
    };
    EXPECT_EQ(kdata("24#", "1-1"), builtValue("24#", "1-1"));
    EXPECT_EQ(kdata("24#", "3-6"), builtValue("24#", "3-6"));
    EXPECT_EQ(kdata("24#", "Period"), QStringLiteral("2024/01/01～2024/01/02"));
    EXPECT_EQ(kdata("24#", "Place"), QStringLiteral("長崎県大村市"));
    EXPECT_EQ(kdata("24#", "LastUpdate"), QStringLiteral("2023/12/01"));
    EXPECT_EQ(builtValue("04#", "1-1"), QStringLiteral("<none>")); // 04 did not race those days
    EXPECT_EQ(kdata("04#", "1-1"), QStringLiteral("41.7"));
    // Before being replaced, each previous file is kept under its lower-case .bak name, and the
    // period file goes with it.
    EXPECT_EQ(bytesOf(path("vdata.bak")), oldVdata);
    EXPECT_EQ(bytesOf(path("vdata.bak.period")), oldPeriod);
    EXPECT_EQ(bytesOf(path("kdata.bak")), oldKdata);

    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.first(), 0);
    EXPECT_GE(steps.last(), 50);
    EXPECT_LT(steps.last(), 100);

    // On success the message opens with the made line, gives the race count and the period, and
    // lists no unreadable files. The icon is Information.
    const QString message = ForecastTablesMessage(r);
    EXPECT_TRUE(message.startsWith(QStringLiteral("予想データを作成しました。"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("予想データ (VDATA.QVL)： %1 レース").arg(r.vdata.races))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("期間： 2024/01/01～2024/01/02"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("読み込めなかった")));
    EXPECT_EQ(ForecastTablesIcon(r), MsgIcon::Information);

    // Made again: the first edition becomes the backup, the number goes on.
    const QByteArray first = bytesOf(path("VDATA.QVL"));
    // Run again without a control, the edition goes on to 43. vdata.bak now holds the first new
    // table, so each run backs up whatever was in place.
    EXPECT_EQ(MakeForecastTables(download.path(), folder).edition, 43);
    EXPECT_EQ(bytesOf(path("vdata.bak")), first);
}

// With no previous tables the edition starts at 1, and no backups are made. A stale
// vdata.bak.period left from before is removed.
TEST_F(ForecastTables, FirstTablesOfAProgramFolderStartAtEditionOne)
{
    for (const char* name : {"VDATA.QVL", "VDATA.QVL.period", "KDATA.QVL"})
        ASSERT_TRUE(QFile::remove(path(name)));
    ASSERT_TRUE(WriteAll(path("vdata.bak.period"), "2020/01/01-2020/01/02\r\n"));
    const ForecastTablesResult r = MakeForecastTables(download.path(), folder);
    ASSERT_EQ(r.outcome, ForecastTablesResult::Outcome::Made);
    EXPECT_EQ(ForecastDataCheck(QString(), folder), 1);
    // Stadium rates are written even though the program folder had no KDATA.QVL.
    EXPECT_NE(kdata("24#", "1-1"), QStringLiteral("<none>"));
    // No date of the stadium pages: their refresh still runs at the next start.
    EXPECT_EQ(kdata("24#", "LastUpdate"), QStringLiteral("<none>"));
    EXPECT_FALSE(QFile::exists(path("vdata.bak")));
    EXPECT_FALSE(QFile::exists(path("kdata.bak")));
    // A backup period without its table would pair with the wrong file later.
    EXPECT_FALSE(QFile::exists(path("vdata.bak.period")));
}

// Two more days are added, each with one unreadable archive. b240103 is cut to a third beside a
// good k240103, and a good b240104 lies beside an HTML page saved as k240104. The forecast table
// still equals the one built from 1 and 2 Jan, so a day is used only when both its archives read.
// The good k240103 still counts for the stadium figures, and both bad names are listed at the end
// of the message.
TEST_F(ForecastTables, ABrokenArchiveAmongGoodOnesIsLeftOut)
{
    ForecastDataTable good;
    TableBuildStats st;
    ASSERT_TRUE(BuildForecastData(download.path(), good, &st));
    // A program archive cut short and a results text that is no archive at all, each with a good partner.
    QByteArray cut = bytesOf(RealData(QStringLiteral("lzh/b240103.lzh")));
    cut.truncate(cut.size() / 3);
    ASSERT_TRUE(WriteAll(download.filePath(QStringLiteral("b240103.lzh")), cut));
    ASSERT_TRUE(QFile::copy(RealData(QStringLiteral("lzh/k240103.lzh")), download.filePath(QStringLiteral("k240103.lzh"))));
    ASSERT_TRUE(QFile::copy(RealData(QStringLiteral("lzh/b240104.lzh")), download.filePath(QStringLiteral("b240104.lzh"))));
    ASSERT_TRUE(WriteAll(download.filePath(QStringLiteral("k240104.lzh")), "<html>404 Not Found</html>"));

    const ForecastTablesResult r = MakeForecastTables(download.path(), folder);
    ASSERT_EQ(r.outcome, ForecastTablesResult::Outcome::Made);
    EXPECT_EQ(r.vdata.races, st.races);
    EXPECT_EQ(r.vdata.programFiles, 2);
    EXPECT_EQ(r.kdata.resultFiles, 3); // k240103 counts for the stadium figures
    EXPECT_EQ(bytesOf(path("VDATA.QVL")), ForecastDataEncode(good, 42));
    EXPECT_TRUE(ForecastTablesMessage(r).endsWith(QStringLiteral("読み込めなかったため使用していないファイル： b240103.lzh、k240104.lzh")))
        << ForecastTablesMessage(r).toStdString();
}

// The step callback sets the flag once progress reaches the given value, first at step 0 and then
// at 60. Either way the result is Cancelled, the tables are exactly as before, and no backup
// exists.
TEST_F(ForecastTables, CancelLeavesEverythingAsItWas)
{
    std::atomic<bool> cancel{false};
    TableBuildControl control;
    control.cancel = &cancel;
    for (int at : {0, 60}) {
        SCOPED_TRACE(at);
        // The flag stays set after a run, so it is cleared for each case.
        cancel = false;
        control.step = [&cancel, at](int done, int) {
            if (done >= at)
                cancel = true;
        };
        const ForecastTablesResult r = MakeForecastTables(download.path(), folder, control);
        EXPECT_EQ(r.outcome, ForecastTablesResult::Outcome::Cancelled);
        expectUnchanged();
        EXPECT_FALSE(QFile::exists(path("vdata.bak")));
        EXPECT_FALSE(QFile::exists(path("kdata.bak")));
        EXPECT_EQ(ForecastTablesMessage(r), QStringLiteral("予想データの作成を中止しました。\r\n予想データは元のままです。"));
    }
}

TEST_F(ForecastTables, AFailureWhileWritingPutsThePreviousFilesBack)
{
    struct Case {
        const char* failing;    // the first write of this file fails
        const char* restoring;  // and the second write of this one (the restore), when given
        bool restored;
    };
    for (const Case c : {Case{"vdata.bak", nullptr, true}, Case{"KDATA.QVL", nullptr, true},
                         Case{"VDATA.QVL.period", nullptr, true}, Case{"KDATA.QVL", "VDATA.QVL", false}}) {
        SCOPED_TRACE(c.failing);
        // Backups from the previous case are removed, so each case starts with only the old
        // tables.
        for (const char* name : {"vdata.bak", "vdata.bak.period", "kdata.bak"})
            QFile::remove(path(name));
        QMap<QString, int> writes;
        const TableFileWriter write = [&](const QString& p, const QByteArray& bytes) {
            const QString name = QFileInfo(p).fileName();
            const int n = ++writes[name];
            if ((name == QLatin1String(c.failing) && n == 1) || (c.restoring && name == QLatin1String(c.restoring) && n == 2))
                return false;
            // Every other write goes through WriteFileAtomic as usual.
            return WriteFileAtomic(p, bytes);
        };
        const ForecastTablesResult r = MakeForecastTables(download.path(), folder, {}, write);
        EXPECT_EQ(r.outcome, ForecastTablesResult::Outcome::WriteFailed);
        EXPECT_EQ(r.restored, c.restored);
        EXPECT_EQ(ForecastTablesIcon(r), MsgIcon::Warning);
        if (c.restored) {
            expectUnchanged();
            EXPECT_TRUE(ForecastTablesMessage(r).endsWith(QStringLiteral("元の予想データに戻しました。")));
        } else {
            // The new table stays in place; the message sends the user to the backups, which
            // hold the previous files.
            EXPECT_EQ(ForecastDataCheck(QString(), folder), 42);
            // The backups still hold the previous files. The old tables are then written back by
            // hand so the next case starts from them.
            EXPECT_EQ(bytesOf(path("vdata.bak")), oldVdata);
            EXPECT_EQ(bytesOf(path("kdata.bak")), oldKdata);
            EXPECT_TRUE(ForecastTablesMessage(r).contains(QStringLiteral("vdata.bak と kdata.bak")));
            ASSERT_TRUE(WriteAll(path("VDATA.QVL"), oldVdata));
            ASSERT_TRUE(WriteAll(path("VDATA.QVL.period"), oldPeriod));
            ASSERT_TRUE(WriteAll(path("KDATA.QVL"), oldKdata));
        }
    }
}

// A folder with only a program archive and no results gives NothingCounted. A missing folder and
// an empty path both give NoFolder. Each outcome warns and leaves the tables untouched.
TEST_F(ForecastTables, NothingToBuildFrom)
{
    QTemporaryDir empty;
    ASSERT_TRUE(QFile::copy(RealData(QStringLiteral("lzh/b240101.lzh")), empty.filePath(QStringLiteral("b240101.lzh"))));
    struct Case {
        QString folder;
        ForecastTablesResult::Outcome outcome;
        const char16_t* first; // first line of the message
    };
    for (const Case& c : {Case{empty.path(), ForecastTablesResult::Outcome::NothingCounted, u"予想データを作成できませんでした。"},
                          Case{empty.filePath(QStringLiteral("gone")), ForecastTablesResult::Outcome::NoFolder,
                               u"ダウンロードフォルダが見つかりません。"},
                          Case{QString(), ForecastTablesResult::Outcome::NoFolder, u"ダウンロードフォルダが見つかりません。"}}) {
        SCOPED_TRACE(c.folder.toStdString());
        const ForecastTablesResult r = MakeForecastTables(c.folder, folder);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_TRUE(ForecastTablesMessage(r).startsWith(QString::fromUtf16(c.first)));
        EXPECT_EQ(ForecastTablesIcon(r), MsgIcon::Warning);
        expectUnchanged();
    }
}
