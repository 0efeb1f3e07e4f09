// The main window's race selection: opening program files, the stadium list, loading a
// stadium, the race list and its navigation, the fixed entry and the race card's 早見 column.
#include "mainwindow_fixture.h"

#include "common/kyotei.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

// Copies a file from the real test data into `dir` under its own file name and returns the new
// path. The tests then check what is left in that folder after it is opened.
QString Downloads(QTemporaryDir& dir, const QString& realFile)
{
    const QString target = dir.filePath(QFileInfo(realFile).fileName());
    QFile::copy(RealData(realFile), target);
    return target;
}

} // namespace

TEST_F(MainWindowTest, OpeningAnArchiveListsItsStadiumsAndLoadsTheRememberedOne)
{
    // Stadium 07 is the remembered one, and nothing loads at startup, so any stadium shown
    // afterwards comes from opening the archive.
    settings.SetString(QStringLiteral("Startup"), QStringLiteral("KyoteijyoCode"), QStringLiteral("07"));
    settings.SetString(QStringLiteral("Startup"), QStringLiteral("Load"), QStringLiteral("False"));
    CreateAndLoad();
    QTemporaryDir downloads;
    const QString archive = Downloads(downloads, QStringLiteral("lzh/b240102.lzh"));

    window->OpenProgramFile(archive);

    // The extracted text is converted and removed again; the working copy is the new day.
    EXPECT_FALSE(QFileInfo::exists(downloads.filePath(QStringLiteral("B240102.TXT"))));
    // The converted program must reach the working copy BANGUMI.QVL, and it must contain stadium
    // 07's block.
    EXPECT_TRUE(ReadAll(demo.file(QStringLiteral("BANGUMI.QVL"))).contains("07BBGN"));
    // The folder of the opened file is remembered, written with the platform's native separators.
    EXPECT_EQ(settings.GetString(QStringLiteral("Path"), QStringLiteral("BangumiFile")), QDir::toNativeSeparators(downloads.path()));

    // 05 多摩川 does not race on 2 January; 07 蒲郡 does and was remembered.
    EXPECT_EQ(window->stadiumItem(5)->text(), QStringLiteral("05#  多摩川"));
    // A stadium that does not race that day is disabled both in the list and on the bar, and its
    // button has no tooltip.
    EXPECT_FALSE(window->stadiumItem(5)->isEnabled());
    EXPECT_FALSE(window->stadiumButton(5)->isEnabled());
    EXPECT_TRUE(window->stadiumButton(5)->toolTip().isEmpty());
    EXPECT_TRUE(window->stadiumItem(7)->isEnabled());
    // A racing stadium's item reads code, name, a tab, and then a part in 【】.
    EXPECT_TRUE(window->stadiumItem(7)->text().startsWith(QStringLiteral("07#  蒲郡\t【")));
    EXPECT_TRUE(window->stadiumItem(7)->text().endsWith(QStringLiteral("】")));
    EXPECT_FALSE(window->stadiumButton(7)->toolTip().isEmpty());
    EXPECT_EQ(window->stadiumButton(7)->text(), QStringLiteral("蒲郡"));
    // Counts the stadiums enabled among codes 1 to 24; 17 race on that day.
    int racing = 0;
    for (int code = 1; code <= 24; ++code)
        racing += window->stadiumItem(code)->isEnabled() ? 1 : 0;
    EXPECT_EQ(racing, 17);

    // The remembered stadium 07 races, so it is loaded at once. The date is that of b240102,
    // 2024/01/02.
    EXPECT_EQ(app->engine.Bangumi.KyoteijyoCode(), QStringLiteral("07"));
    EXPECT_EQ(app->engine.Bangumi.RaceDate(), QStringLiteral("2024/01/02"));
    EXPECT_EQ(window->labelKyoteijyo()->text(), QStringLiteral("07#  蒲郡"));
    // The block's head reads 中日スポーツ杯争奪 … 第　３日 and the long title follows it.
    EXPECT_EQ(window->labelTotalDay()->text(), QStringLiteral("第 3 日"));
    EXPECT_TRUE(window->labelTitle()->text().startsWith(QStringLiteral("中日スポーツ杯争奪　新春特別覇者決定戦")));
    // The long title may not fit, so its tooltip repeats the whole text.
    EXPECT_EQ(window->labelTitle()->toolTip(), window->labelTitle()->text());
    // The list has one row per race of the program, and the first race is selected.
    EXPECT_EQ(window->raceList()->count(), app->engine.Bangumi.RaceNumbers());
    EXPECT_EQ(window->raceList()->currentIndex(), 0);
    EXPECT_EQ(app->engine.SelectedRaceNo, 1);
    EXPECT_TRUE(window->action(QStringLiteral("mnuPrint"))->isEnabled());
    EXPECT_TRUE(window->menu(MainMenu::File)->menuAction()->isEnabled());
    ASSERT_NE(window->raceCardWindow(), nullptr);
    EXPECT_TRUE(window->subWindowOf(window->raceCardWindow())->isVisible());
    // The program is not today's: no race video.
    EXPECT_FALSE(window->action(QStringLiteral("mnuRaceView"))->isEnabled());
}

TEST_F(MainWindowTest, RememberedStadiumThatDoesNotRaceLeavesTheListOnly)
{
    // The remembered stadium 05 does not race on 2 January, so opening the file loads no stadium.
    settings.SetString(QStringLiteral("Startup"), QStringLiteral("KyoteijyoCode"), QStringLiteral("05"));
    settings.SetString(QStringLiteral("Startup"), QStringLiteral("Load"), QStringLiteral("False"));
    CreateAndLoad();
    QTemporaryDir downloads;
    window->OpenProgramFile(Downloads(downloads, QStringLiteral("program/B240102.TXT")));

    EXPECT_TRUE(window->menu(MainMenu::Select)->menuAction()->isEnabled());
    EXPECT_TRUE(window->menu(MainMenu::File)->menuAction()->isEnabled());
    // No stadium is loaded, so Print is off while the Select and File menus stay usable.
    EXPECT_FALSE(window->action(QStringLiteral("mnuPrint"))->isEnabled());
    EXPECT_EQ(window->raceList()->count(), 0);
    EXPECT_EQ(window->labelKyoteijyo()->text(), QStringLiteral("ボートレース場"));
    EXPECT_EQ(window->raceCardWindow(), nullptr);
    // The plain text stays where the user keeps it.
    EXPECT_TRUE(QFileInfo::exists(downloads.filePath(QStringLiteral("B240102.TXT"))));
    // No message box is shown in this case.
    EXPECT_TRUE(ui.shown.isEmpty());

    // A stadium of the list is loaded from the selection bar.
    window->stadiumButton(12)->click();
    EXPECT_EQ(window->labelKyoteijyo()->text(), QStringLiteral("12#  住之江"));
    EXPECT_EQ(window->raceList()->currentIndex(), 0);
}

TEST_F(MainWindowTest, NavigationBarMovesThroughTheRacesAndBeepsAtTheEnds)
{
    LoadDemoStadium();
    // The demo stadium has 12 races, indexes 0 to 11.
    ASSERT_EQ(window->raceList()->count(), 12);
    struct Step {
        const char* key;
        int index, beeps;
    };
    // From index 0: "down" at the first race beeps (1) and "min" there beeps (2). "up" goes to 1,
    // "max" to 11, and "up" at the last race beeps (3); "max" there beeps too (4). "down" goes to
    // 10, "min" to 0 with no beep, and "up" to 1. So "min" and "max" beep only when already at
    // that end.
    const Step steps[] = {{"down", 0, 1}, {"min", 0, 2}, {"up", 1, 2},  {"max", 11, 2}, {"up", 11, 3},
                          {"max", 11, 4}, {"down", 10, 4}, {"min", 0, 4}, {"up", 1, 4}};
    for (const Step& s : steps) {
        // The test triggers the button's action instead of clicking it.
        window->navigationButton(QString::fromLatin1(s.key))->trigger();
        EXPECT_EQ(window->raceList()->currentIndex(), s.index) << s.key;
        EXPECT_EQ(app->engine.SelectedRaceNo, s.index + 1) << s.key;
        EXPECT_EQ(beeps, s.beeps) << s.key;
    }
    // The race card follows the list.
    EXPECT_TRUE(app->windows.raceCard.lblRaceNoTitle.Caption.contains(QStringLiteral("２Ｒ")));
}

TEST_F(MainWindowTest, RaceWithFixedEntryIsRefreshedTwice)
{
    LoadDemoStadium();
    CountingHooks counter(window.get());
    app->windowHooks = &counter;
    QAction* fixation = window->action(QStringLiteral("mnuSinnyuFixation"));
    QAction* button = window->toolButton(QStringLiteral("SinnyuFixation"));
    ASSERT_FALSE(fixation->isChecked());

    struct Step {
        int raceNo;
        int refreshes;
        bool fixed;
    };
    // Race 7 of 大村 is run with the entry fixed; the others are not.
    const Step steps[] = {{7, 2, true}, {7, 1, true}, {8, 2, false}, {9, 1, false}};
    for (const Step& s : steps) {
        // The count is reset before each step, so each expected number is for that step alone.
        counter.refreshes = 0;
        window->model().SelectRace(s.raceNo);
        EXPECT_EQ(counter.refreshes, s.refreshes) << s.raceNo;
        EXPECT_EQ(app->engine.SinnyuFixation, s.fixed) << s.raceNo;
        EXPECT_EQ(fixation->isChecked(), s.fixed) << s.raceNo;
        EXPECT_EQ(button->isChecked(), s.fixed) << s.raceNo;
    }

    // The command itself: one refresh with the mark switched.
    counter.refreshes = 0;
    // After race 9 the mark is off, so triggering the action turns it on, in the menu and on the
    // button, with one refresh.
    fixation->trigger();
    EXPECT_EQ(counter.refreshes, 1);
    EXPECT_TRUE(fixation->isChecked());
    EXPECT_TRUE(button->isChecked());
    app->windowHooks = window.get();
}

TEST_F(MainWindowTest, HayamiColumnOfTheRaceCardSelectsThatRace)
{
    LoadDemoStadium();
    ASSERT_NE(window->raceCardWindow(), nullptr);
    // The signal is emitted directly, as a click in the 早見 column would emit it. Race 5 is list
    // index 4.
    Q_EMIT window->raceCardWindow()->hayamiRaceChosen(5);
    EXPECT_EQ(window->raceList()->currentIndex(), 4);
    EXPECT_EQ(app->engine.SelectedRaceNo, 5);
    EXPECT_TRUE(app->windows.raceCard.lblRaceNoTitle.Caption.contains(QStringLiteral("５Ｒ")));
}

TEST_F(MainWindowTest, StadiumThatFailsToLoadLeavesTheRaceCommandsDisabled)
{
    LoadDemoStadium();
    // The working copy loses its blocks after the stadiums were listed.
    ASSERT_TRUE(WriteAll(demo.file(QStringLiteral("BANGUMI.QVL")), "STARTB\r\nFINALB\r\n"));

    // The load must report failure and leave every race command, the list and the race card off.
    EXPECT_FALSE(window->SelectStadium(22));
    EXPECT_FALSE(window->action(QStringLiteral("mnuPrint"))->isEnabled());
    EXPECT_FALSE(window->navigationButton(QStringLiteral("up"))->isEnabled());
    EXPECT_FALSE(window->raceList()->isEnabled());
    EXPECT_FALSE(window->toolButton(QStringLiteral("Print"))->isEnabled());
    for (MainMenu m : {MainMenu::Edit, MainMenu::View})
        EXPECT_FALSE(window->menu(m)->menuAction()->isEnabled());
    EXPECT_EQ(window->raceList()->count(), 0);
    EXPECT_EQ(window->raceCardWindow(), nullptr);
    // Status panel 1 is empty, and no override cursor is left behind by the failed load.
    EXPECT_TRUE(window->statusText(1).isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The window stays usable: the file menu, the other stadiums; the one that failed is off
    // and says why.
    EXPECT_TRUE(window->menu(MainMenu::File)->menuAction()->isEnabled());
    EXPECT_TRUE(window->menu(MainMenu::Select)->menuAction()->isEnabled());
    EXPECT_TRUE(window->toolButton(QStringLiteral("New"))->isEnabled());
    EXPECT_TRUE(window->stadiumButton(24)->isEnabled());
    EXPECT_FALSE(window->stadiumButton(23)->isEnabled());
    EXPECT_TRUE(window->stadiumButton(23)->toolTip().startsWith(QStringLiteral("この競艇場の番組は読み込めません")));
    EXPECT_TRUE(window->action(QStringLiteral("mnuOpenLast"))->isEnabled());
}

namespace {

// One bad input: a label used in the failure messages, the file name it is written under, and its
// content.
struct BadFile {
    const char* name;
    const char* fileName;
    QByteArray bytes;
};

} // namespace

TEST_F(MainWindowTest, BadProgramFilesKeepTheWorkingCopyAndTheLoadedDay)
{
    // Race 5 (index 4) of 大村 is loaded first. The working copy and the remembered folder are
    // saved, so each case can be compared with them.
    LoadDemoStadium();
    window->model().SelectRace(5);
    const QString folderBefore = settings.GetString(QStringLiteral("Path"), QStringLiteral("BangumiFile"));
    const QByteArray before = ReadAll(demo.file(QStringLiteral("BANGUMI.QVL")));
    const QByteArray archive = ReadAll(RealData(QStringLiteral("lzh/b240102.lzh")));
    const QByteArray program = ReadAll(RealData(QStringLiteral("program/B240103.TXT")));
    // Broken archives, results data given as a program, a cut program, random bytes, an empty file
    // and one 5 MB line. Every one must fail in the same way.
    const BadFile files[] = {
        {"truncated archive", "b240102.lzh", archive.left(archive.size() / 2)},
        {"random bytes named as an archive", "b240103.lzh", QByteArray(4096, '\x5a')},
        {"empty archive", "b240108.lzh", QByteArray(1, '\0')},
        {"results archive", "k240102.lzh", ReadAll(RealData(QStringLiteral("lzh/k240102.lzh")))},
        {"results file", "K240103.TXT", ReadAll(RealData(QStringLiteral("results/K240103.TXT")))},
        {"results file named as a program", "B240104.TXT", ReadAll(RealData(QStringLiteral("results/K240101.TXT")))},
        {"program cut after 3000 bytes", "B240103.TXT", program.left(3000)},
        {"random bytes", "B240105.TXT", QByteArray::fromHex("00ff7f80fe0d0a1b") .repeated(512)},
        {"empty file", "B240106.TXT", QByteArray()},
        {"5 MB in one line", "B240107.TXT", QByteArray(5 * 1024 * 1024, '7')},
    };
    for (const BadFile& f : files) {
        // Each case gets a fresh folder, so the last check sees only that case's file.
        QTemporaryDir downloads;
        const QString path = downloads.filePath(QString::fromLatin1(f.fileName));
        ASSERT_TRUE(WriteAll(path, f.bytes));
        ui.shown.clear();

        window->OpenProgramFile(path);

        // One clear message naming the file.
        ASSERT_EQ(ui.shown.size(), 1) << f.name << " " << messageTitles().join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(ui.shown[0].text.startsWith(QStringLiteral("「") + QString::fromLatin1(f.fileName)
                                                + QStringLiteral("」を番組ファイルとして開けませんでした。")))
            << f.name << " " << ui.shown[0].text.toStdString();
        // The working copy must be byte for byte what it was before.
        EXPECT_EQ(ReadAll(demo.file(QStringLiteral("BANGUMI.QVL"))), before) << f.name;
        EXPECT_EQ(settings.GetString(QStringLiteral("Path"), QStringLiteral("BangumiFile")), folderBefore) << f.name;
        // The day that was loaded stays, with its race and its windows.
        EXPECT_EQ(window->labelKyoteijyo()->text(), QStringLiteral("24#  大村")) << f.name;
        EXPECT_EQ(window->raceList()->currentIndex(), 4) << f.name;
        EXPECT_TRUE(window->action(QStringLiteral("mnuPrint"))->isEnabled()) << f.name;
        EXPECT_NE(window->raceCardWindow(), nullptr) << f.name;
        EXPECT_TRUE(window->stadiumButton(24)->isEnabled()) << f.name;
        EXPECT_EQ(app->engine.Bangumi.KyoteijyoCode(), QStringLiteral("24")) << f.name;
        // Nothing unpacked or converted may be left beside the file.
        EXPECT_EQ(QDir(downloads.path()).entryList(QDir::Files), QStringList{QString::fromLatin1(f.fileName)})
            << f.name;
    }
    // A file that is not there does nothing at all.
    window->OpenProgramFile(demo.file(QStringLiteral("b991231.lzh")));
    EXPECT_TRUE(window->action(QStringLiteral("mnuPrint"))->isEnabled());
}

TEST_F(MainWindowTest, TruncatedProgramOffersTheStadiumsThatLoadAndSaysWhyTheOthersDoNot)
{
    settings.SetString(QStringLiteral("Startup"), QStringLiteral("Load"), QStringLiteral("False"));
    CreateAndLoad();
    // Half of 3 January: 11 びわこ is cut in its block; 12 住之江 and the later ones are whole.
    const QByteArray program = ReadAll(RealData(QStringLiteral("program/B240103.TXT")));
    QTemporaryDir downloads;
    const QString path = downloads.filePath(QStringLiteral("B240103.TXT"));
    // Only the first half of the 3 January program is written.
    ASSERT_TRUE(WriteAll(path, program.left(program.size() / 2)));

    window->OpenProgramFile(path);

    // A partly cut program shows no message: the stadiums whose blocks are whole are offered.
    EXPECT_TRUE(ui.shown.isEmpty()) << messageTitles().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(ReadAll(demo.file(QStringLiteral("BANGUMI.QVL"))).contains("12BBGN"));
    EXPECT_FALSE(window->stadiumButton(11)->isEnabled());
    EXPECT_FALSE(window->stadiumItem(11)->isEnabled());
    // The cut stadium is disabled, and its tooltip carries error code 13. The list item carries
    // the same tooltip.
    EXPECT_TRUE(window->stadiumButton(11)->toolTip().contains(QStringLiteral("(Error code:13)")))
        << window->stadiumButton(11)->toolTip().toStdString();
    EXPECT_EQ(window->stadiumItem(11)->toolTip(), window->stadiumButton(11)->toolTip());
    EXPECT_TRUE(window->stadiumButton(12)->isEnabled());
    // A whole stadium's tooltip says nothing of a failed load, and clicking it loads that stadium.
    EXPECT_FALSE(window->stadiumButton(12)->toolTip().contains(QStringLiteral("読み込めません")));

    window->stadiumButton(12)->click();
    EXPECT_EQ(window->labelKyoteijyo()->text(), QStringLiteral("12#  住之江"));
    EXPECT_TRUE(window->action(QStringLiteral("mnuPrint"))->isEnabled());

    // The next start lists the same stadiums and is never locked.
    window.reset();
    settings.SetString(QStringLiteral("Startup"), QStringLiteral("Load"), QStringLiteral("True"));
    settings.SetString(QStringLiteral("Startup"), QStringLiteral("KyoteijyoCode"), QStringLiteral("11"));
    app.reset();
    CreateAndLoad();
    EXPECT_TRUE(window->menu(MainMenu::File)->menuAction()->isEnabled());
    EXPECT_TRUE(window->menu(MainMenu::Select)->menuAction()->isEnabled());
    // The remembered stadium 11 cannot load. Still the menus are usable, 11 stays off and 12 stays
    // on.
    EXPECT_FALSE(window->stadiumButton(11)->isEnabled());
    EXPECT_TRUE(window->stadiumButton(12)->isEnabled());
}

TEST_F(MainWindowTest, MissingRacerFileShowsInTheStatusBarOnly)
{
    // Without the racer file, stadium 24 still loads. Status panel 3 says the racer data is
    // missing, and a racer-file read error message is among the messages shown.
    QFile::remove(demo.file(QStringLiteral("SENSYU.QVL")));
    settings.SetString(QStringLiteral("Startup"), QStringLiteral("KyoteijyoCode"), QStringLiteral("24"));
    CreateAndLoad();

    EXPECT_EQ(window->statusText(3), QStringLiteral("選手ﾃﾞｰﾀ : なし"));
    EXPECT_TRUE(messageTitles().contains(QStringLiteral("選手ファイル読み取りエラー")));
    EXPECT_EQ(window->labelKyoteijyo()->text(), QStringLiteral("24#  大村"));
    EXPECT_EQ(window->raceList()->currentIndex(), 0);
    EXPECT_TRUE(window->action(QStringLiteral("mnuPrint"))->isEnabled());
}

TEST_F(MainWindowTest, KyoteijyoCodeSelectTakesOnlyNumbers)
{
    settings.SetString(QStringLiteral("Startup"), QStringLiteral("Load"), QStringLiteral("False"));
    CreateAndLoad();
    ASSERT_TRUE(window->OpenLastProgramFile());
    // An empty code, letters, 0, 25 (above the last code, 24) and a negative number each load
    // nothing.
    for (const char* code : {"", "ab", "0", "25", "-3"}) {
        window->KyoteijyoCodeSelect(QString::fromLatin1(code));
        EXPECT_TRUE(app->engine.Bangumi.KyoteijyoCode().isEmpty()) << code;
        EXPECT_EQ(window->raceList()->count(), 0) << code;
    }
    // Spaces around a valid code are accepted, and stadium 22 is loaded.
    window->KyoteijyoCodeSelect(QStringLiteral(" 22 "));
    EXPECT_EQ(app->engine.Bangumi.KyoteijyoCode(), QStringLiteral("22"));
    EXPECT_EQ(window->labelKyoteijyo()->text(), QStringLiteral("22#  福岡"));
}

TEST_F(MainWindowTest, ReopeningWithoutAWorkingCopySaysSoAndChangesNothing)
{
    settings.SetString(QStringLiteral("Startup"), QStringLiteral("Load"), QStringLiteral("False"));
    // Reopening the last program with no working copy shows one message, titled with error 01 and
    // starting with the file-not-found text. The stadium selection then stays off.
    QFile::remove(demo.file(QStringLiteral("BANGUMI.QVL")));
    CreateAndLoad();
    window->action(QStringLiteral("mnuOpenLast"))->trigger();
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown[0].title, QStringLiteral("番組ファイル読み込みエラー(01)"));
    EXPECT_TRUE(ui.shown[0].text.startsWith(QStringLiteral("ファイルが見つかりません。\r\n")));
    EXPECT_FALSE(window->menu(MainMenu::Select)->menuAction()->isEnabled());
    EXPECT_FALSE(window->stadiumButton(24)->isEnabled());
}
