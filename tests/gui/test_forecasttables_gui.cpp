// "予想データを作成" from the main window: the progress window over the worker, its cancel, and
// the command that installs the tables, reads them again and says how many races it used.
#include "app/download.h"
#include "engine/forecastdata.h"
#include "gui/windows/frmMakeForecastData.h"
#include "mainwindow_fixture.h"
#include "platform/fileio.h"
#include "platform/programfolder.h"

#include <QPushButton>

namespace {

// Copies each named archive from RealData's "lzh/" folder under the same name. QFile::copy fails
// if the target already exists.
void copyArchives(const QString& folder, const QStringList& names)
{
    for (const QString& name : names)
        ASSERT_TRUE(QFile::copy(RealData(QStringLiteral("lzh/") + name), folder + QLatin1Char('/') + name));
}

// Gives an empty array when the read fails, so a missing file compares equal to an empty one. The
// tests pair it with QFile::exists where that matters.
QByteArray bytesOf(const QString& path)
{
    QByteArray b;
    return ReadFileBytes(path, &b) ? b : QByteArray();
}

} // namespace

// Six days of b and k archives give the worker files to read when the cancel arrives. "%1" fills
// the day digit, so day 3 gives b240103.lzh and k240103.lzh.
TEST(MakeForecastDataWindow, CancelOnTheWindowThreadLeavesTheTables)
{
    TestApplication();
    QTemporaryDir downloads, program;
    for (int day = 1; day <= 6; ++day)
        copyArchives(downloads.path(), {QStringLiteral("b24010%1.lzh").arg(day), QStringLiteral("k24010%1.lzh").arg(day)});
    // A minimal existing table. It must come back byte for byte, and no other file may appear in
    // the program folder: no backups and no new tables.
    const QByteArray kdata = "[24#]\r\n1-1=50.0\r\n";
    ASSERT_TRUE(WriteAll(program.filePath(QStringLiteral("KDATA.QVL")), kdata));

    frmMakeForecastData progress;
    int steps = 0;
    // The window is the context object, so the connection dies with it. Only the first step clicks
    // the one push button; later steps just count.
    QObject::connect(&progress, &frmMakeForecastData::stepped, &progress, [&progress, &steps](int) {
        if (++steps == 1)
            progress.findChild<QPushButton*>()->click(); // on the window's thread, while the worker reads
    });
    // Run returns only when the worker has finished or has been cancelled.
    const ForecastTablesResult r = progress.Run(downloads.path(), ProgramFolder(program.path()));
    EXPECT_EQ(r.outcome, ForecastTablesResult::Outcome::Cancelled);
    EXPECT_GE(steps, 1);
    EXPECT_EQ(bytesOf(program.filePath(QStringLiteral("KDATA.QVL"))), kdata);
    EXPECT_EQ(QDir(program.path()).entryList(QDir::Files), QStringList{QStringLiteral("KDATA.QVL")});
}

class MakeForecastDataTest : public MainWindowTest {
protected:
    // Loads the demo, points the download folder at an empty temporary folder and selects race 1.
    // It clears the messages, so each test counts only its command's own.
    void SetUp() override
    {
        LoadDemoStadium();
        ASSERT_TRUE(SetDownloadFolder(app->folder, downloads.path()));
        window->model().SelectRace(1);
        ui.shown.clear();
    }
    QTemporaryDir downloads;
};

TEST_F(MakeForecastDataTest, TablesMadeReadAgainAndTheRacesCounted)
{
    copyArchives(downloads.path(), {QStringLiteral("b240105.lzh"), QStringLiteral("k240105.lzh"), QStringLiteral("b240106.lzh"),
                                    QStringLiteral("k240106.lzh")});
    const QByteArray oldVdata = bytesOf(demo.file(QStringLiteral("VDATA.QVL")));
    const int oldEdition = app->engine.st.ForecastDataVersion;
    ASSERT_GE(oldEdition, 1);
    // The course figures are cleared, so a positive value afterwards can only come from the table
    // read again.
    app->engine.st.KDataCourse = {};

    QAction* make = window->action(QStringLiteral("mnuMakeForecastData"));
    ASSERT_TRUE(make);
    EXPECT_EQ(make->text(), QStringLiteral("予想データを作成"));
    ASSERT_TRUE(make->isEnabled());
    make->trigger();

    ASSERT_EQ(ui.shown.size(), 1);
    const QString text = ui.shown.first().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("予想データを作成しました。"))) << text.toStdString();
    // The period is the days of the archives copied in, 5 and 6 January.
    EXPECT_TRUE(text.contains(QStringLiteral("期間： 2024/01/05～2024/01/06"))) << text.toStdString();
    EXPECT_EQ(app->engine.st.ForecastDataVersion, oldEdition + 1);
    // The backup holds exactly the VDATA.QVL that was there before the command.
    EXPECT_EQ(bytesOf(demo.file(QStringLiteral("vdata.bak"))), oldVdata);
    EXPECT_TRUE(QFile::exists(demo.file(QStringLiteral("kdata.bak"))));
    // The loaded stadium's course figures come from the new file.
    EXPECT_GT(app->engine.st.KDataCourse[1][1], 0.0f);
}

// The download folder is empty here. The command fails, leaves the edition number and VDATA.QVL as
// they were, and writes no backup.
TEST_F(MakeForecastDataTest, NothingToUseLeavesTheTables)
{
    const QByteArray oldVdata = bytesOf(demo.file(QStringLiteral("VDATA.QVL")));
    const int oldEdition = app->engine.st.ForecastDataVersion;
    window->action(QStringLiteral("mnuMakeForecastData"))->trigger();
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_TRUE(ui.shown.first().text.startsWith(QStringLiteral("予想データを作成できませんでした。")));
    EXPECT_EQ(app->engine.st.ForecastDataVersion, oldEdition);
    EXPECT_EQ(bytesOf(demo.file(QStringLiteral("VDATA.QVL"))), oldVdata);
    EXPECT_FALSE(QFile::exists(demo.file(QStringLiteral("vdata.bak"))));
}
