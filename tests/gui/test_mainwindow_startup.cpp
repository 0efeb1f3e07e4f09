// Start-up and exit of the desktop program: the splash, the window load with its placement,
// bars and reload of the last program, the clean-up days, and what the exit writes and removes.
#include "mainwindow_fixture.h"

#include "gui/main/frmSplash.h"
#include "gui/main/startup.h"
#include "common/kyotei.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

// Builds the app by hand instead of through the fixture so that the data folder is a fresh empty
// temporary folder, with the same order as a normal start: context, clock, Initialise with the
// settings, then the window and Load.
TEST_F(MainWindowTest, FirstStartOnAnEmptyFolder)
{
    QTemporaryDir empty;
    app = std::make_unique<AppContext>(empty.path(), ui, QtSurfaceFactory());
    // The clock is fixed at 6 January 2024, 09:00 before Initialise, so everything the start
    // derives from the date sees one known moment.
    app->engine.now = [] { return QDateTime(QDate(2024, 1, 6), QTime(9, 0)); };
    app->Initialise(&settings);
    window = std::make_unique<frmMain>(*app, settings, ui);
    window->Load();

    // Load creates the Temp and Print folders in the data folder when they are missing.
    EXPECT_TRUE(QFileInfo(empty.filePath(QStringLiteral("Temp"))).isDir());
    EXPECT_TRUE(QFileInfo(empty.filePath(QStringLiteral("Print"))).isDir());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvel"));
    // With no FormSize key the mode is 0, and mode 0 makes the outer frame fill the screen's
    // available geometry rather than any saved rectangle.
    EXPECT_EQ(window->FormSizeMode, 0);
    EXPECT_EQ(window->frameGeometry(), window->screen()->availableGeometry());
    EXPECT_TRUE(window->commandBar()->isVisible());
    EXPECT_TRUE(window->selectBar()->isVisible());
    EXPECT_TRUE(window->statusBar()->isVisible());
    EXPECT_TRUE(window->action(QStringLiteral("mnuToolBar"))->isChecked());
    EXPECT_TRUE(window->action(QStringLiteral("mnuSelectBar"))->isChecked());
    // With no program loaded the label keeps its generic text and the race list stays empty.
    EXPECT_EQ(window->labelKyoteijyo()->text(), QStringLiteral("ボートレース場"));
    EXPECT_EQ(window->raceList()->count(), 0);
    // Select, Edit, View, Option and Windows stay disabled until a program is loaded; only File
    // and Help are usable.
    for (MainMenu m : {MainMenu::Select, MainMenu::Edit, MainMenu::View, MainMenu::Option, MainMenu::Windows})
        EXPECT_FALSE(window->menu(m)->menuAction()->isEnabled());
    EXPECT_TRUE(window->menu(MainMenu::Help)->menuAction()->isEnabled());
    // The way to a first program is in plain sight: the file menu, its open command and the
    // toolbar button, and the empty background says what to do.
    EXPECT_TRUE(window->menu(MainMenu::File)->menuAction()->isEnabled());
    EXPECT_TRUE(window->action(QStringLiteral("mnuOpenNew"))->isEnabled());
    EXPECT_TRUE(window->action(QStringLiteral("mnuExit"))->isEnabled());
    EXPECT_FALSE(window->action(QStringLiteral("mnuPrint"))->isEnabled());
    EXPECT_TRUE(window->toolButton(QStringLiteral("New"))->isEnabled());
    EXPECT_FALSE(window->toolButton(QStringLiteral("Print"))->isEnabled());
    EXPECT_TRUE(window->model().BackgroundHint().contains(QStringLiteral("番組ファイルを開く")));
    // There is no last program to reopen.
    EXPECT_FALSE(window->model().BackgroundHint().contains(QStringLiteral("前回使用した番組ファイルを開く")));
    // All 24 stadium buttons exist and carry their names from KyoteijyoName even with no program,
    // but none of them is enabled.
    for (int code = 1; code <= 24; ++code) {
        EXPECT_FALSE(window->stadiumButton(code)->isEnabled());
        EXPECT_EQ(window->stadiumButton(code)->text(), KyoteijyoName(code));
    }
    // Without the downloader and the marker file their commands are hidden.
    EXPECT_FALSE(window->action(QStringLiteral("mnuDownload"))->isVisible());
    EXPECT_FALSE(window->action(QStringLiteral("mnuDownloadProparty"))->isVisible());
    EXPECT_FALSE(window->toolButton(QStringLiteral("DownLoad"))->isVisible());
    EXPECT_FALSE(window->toolButton(QStringLiteral("DLProp"))->isVisible());
    EXPECT_FALSE(window->action(QStringLiteral("mnuSensyuFileUpdate"))->isVisible());
    EXPECT_FALSE(window->action(QStringLiteral("mnuSensyuFileUpdate"))->isEnabled());
    EXPECT_EQ(window->statusText(6), QStringLiteral("ｵﾌ"));
    // The counter is expected to start at 1500 on a first start.
    EXPECT_EQ(window->SensyuCheckCounter, 1500);
    // ui.shown collects every message the scripted interface displayed, so an empty list means the
    // first start asks and reports nothing.
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST_F(MainWindowTest, MarkerFileAndDownloaderShowTheirCommands)
{
    // Only the presence of the marker file and of sub/downloader.exe is arranged here; the marker
    // is written empty and the downloader holds a single shell line.
    ASSERT_TRUE(WriteAll(demo.file(QStringLiteral("Quorvelq")), QByteArray()));
    QDir(demo.path()).mkpath(QStringLiteral("sub"));
    ASSERT_TRUE(WriteAll(demo.file(QStringLiteral("sub/downloader.exe")), "#!/bin/sh\n"));
    CreateAndLoad();
    EXPECT_TRUE(window->action(QStringLiteral("mnuSensyuFileUpdate"))->isVisible());
    EXPECT_TRUE(window->action(QStringLiteral("mnuDownload"))->isVisible());
    EXPECT_TRUE(window->action(QStringLiteral("mnuDownloadDate"))->isVisible());
    EXPECT_TRUE(window->toolButton(QStringLiteral("DLProp"))->isVisible());
}

TEST_F(MainWindowTest, StartupReloadsTheLastProgramAndStadium)
{
    // One start per row: the saved Load and KyoteijyoCode strings, the stadium code expected to
    // end up loaded, and whether the stadium list is filled.
    struct Case {
        const char* load;
        const char* code;
        const char* shown; // stadium code loaded, "" for none
        bool listed;
    };
    const Case cases[] = {
        {"True", "24", "24", true},
        {"True", "7", "", true},    // 蒲郡 does not race on the demo day
        {"True", "10", "", true},   // a block without a meeting title counts as not racing
        {"True", "abc", "", true},
        {"False", "24", "", false},
    };
    // The window is reset before the app because frmMain was built on a reference to *app and must
    // never outlive it.
    for (const Case& c : cases) {
        window.reset();
        app.reset();
        // Messages from the previous pass are cleared so each case counts only its own.
        ui.shown.clear();
        settings.SetString(QStringLiteral("Startup"), QStringLiteral("Load"), QString::fromLatin1(c.load));
        settings.SetString(QStringLiteral("Startup"), QStringLiteral("KyoteijyoCode"), QString::fromLatin1(c.code));
        CreateAndLoad();
        // The Load and code strings are streamed into each failure so the failing row can be told
        // apart.
        EXPECT_EQ(app->engine.Bangumi.KyoteijyoCode(), QString::fromLatin1(c.shown)) << c.load << c.code;
        // With Load True the list is filled even when the saved code fails to load (a non-racing
        // stadium, a block without a title, or "abc"); with Load False nothing is listed.
        EXPECT_EQ(window->menu(MainMenu::Select)->menuAction()->isEnabled(), c.listed) << c.load << c.code;
        EXPECT_EQ(window->stadiumItem(24)->isEnabled(), c.listed) << c.load << c.code;
        // A non-empty expected code means a stadium was loaded, so the race list selects its first
        // entry and a race card window exists.
        const bool shown = *c.shown != 0;
        EXPECT_EQ(window->raceList()->currentIndex(), shown ? 0 : -1) << c.load << c.code;
        EXPECT_EQ(window->raceCardWindow() != nullptr, shown) << c.load << c.code;
    }
}

// Runs the whole start through StartQuorvel with the fixture's settings file, not through the
// fixture's own window.
TEST_F(MainWindowTest, StartupChainEndsWithStadium24AndRace1)
{
    settings.SetString(QStringLiteral("Startup"), QStringLiteral("Load"), QStringLiteral("True"));
    settings.SetString(QStringLiteral("Startup"), QStringLiteral("KyoteijyoCode"), QStringLiteral("24"));
    StartupOptions options;
    // With the splash off and the interface scripted, the chain runs without waiting for animation
    // or dialogs.
    options.splash = false;
    options.scriptedUi = true;
    auto session = StartQuorvel(demo.path(), settings.filePath(), options);
    ASSERT_NE(session->window, nullptr);
    frmMain& w = *session->window;
    AppContext& a = *session->app;

    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(a.engine.Bangumi.KyoteijyoCode(), QStringLiteral("24"));
    // The label joins the code, "#  " and the stadium name.
    EXPECT_EQ(w.labelKyoteijyo()->text(), QStringLiteral("24#  大村"));
    EXPECT_EQ(w.raceList()->currentIndex(), 0);
    // Twelve races: the drop-down shows all 12 without scrolling, and its list view is at least
    // 500 wide.
    EXPECT_EQ(w.raceList()->count(), 12);
    EXPECT_EQ(w.raceList()->itemText(0).left(5), QStringLiteral(" 1   "));
    EXPECT_EQ(w.raceList()->maxVisibleItems(), 12);
    EXPECT_GE(w.raceList()->view()->minimumWidth(), 500);
    EXPECT_EQ(a.engine.SelectedRaceNo, 1);
    // Race 1 of 6 January at 大村: frame 1 is racer 5086, the race closes at 17:41.
    EXPECT_EQ(a.windows.raceCard.flexBangumi.CellValue(1, 1), QStringLiteral("5086"));
    EXPECT_EQ(a.windows.raceCard.lblClosingHour[1].Caption, QStringLiteral("17:41"));
    ASSERT_NE(w.raceCardWindow(), nullptr);
    EXPECT_TRUE(w.subWindowOf(w.raceCardWindow())->isVisible());
    // The race card sits at the top-left corner of the MDI area.
    EXPECT_EQ(w.subWindowOf(w.raceCardWindow())->pos(), QPoint(0, 0));
    ASSERT_NE(w.focusWindow(), nullptr);
    EXPECT_TRUE(w.subWindowOf(w.focusWindow())->isVisible());
    // The demo's results are of the same day: the result window shows race 1.
    ASSERT_NE(w.resultWindow(), nullptr);
    EXPECT_TRUE(w.subWindowOf(w.resultWindow())->isVisible());
    // Pane 3 reports player data; expecting the prefix but not the "なし" form shows player data was
    // found.
    EXPECT_TRUE(w.statusText(3).startsWith(QStringLiteral("選手ﾃﾞｰﾀ : ")));
    EXPECT_NE(w.statusText(3), QStringLiteral("選手ﾃﾞｰﾀ : なし"));
    EXPECT_TRUE(session->ui->shown.isEmpty());
}

TEST_F(MainWindowTest, BetsWindowStandsBesideTheRaceCardOrAtTheRightEdge)
{
    for (int focusPos : {1, 0}) {
        window.reset();
        app.reset();
        // FocusPos is written before LoadDemoStadium because the placement is read when the
        // windows open.
        settings.SetInt(QStringLiteral("Settings"), QStringLiteral("FocusPos"), focusPos);
        LoadDemoStadium();
        QMdiSubWindow* card = window->subWindowOf(window->raceCardWindow());
        QMdiSubWindow* focus = window->subWindowOf(window->focusWindow());
        ASSERT_NE(card, nullptr);
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->y(), 0) << focusPos;
        // With FocusPos 1 the window starts one pixel right of the card, so a card 480 wide puts
        // it at x = 481; with 0 its right edge meets the viewport's right edge.
        if (focusPos == 1)
            EXPECT_EQ(focus->x(), card->width() + 1);
        else
            EXPECT_EQ(focus->x() + focus->width(), window->mdiArea()->viewport()->width());
    }
}

TEST_F(MainWindowTest, PlacementModesAndWhatTheExitSaves)
{
    struct Case {
        const char* name;
        QStringList keys;
        int mode;
        QRect expected; // null: the work area
        bool maximised;
        bool savesPlacement;
    };
    // Saved sizes are in fifteenths of a pixel: Width 9000 / 15 = 600 and Height 6000 / 15 = 400,
    // while Top -20 and Left 100000 lie off-screen and the expected rectangle starts at (0, 0);
    // mode -1 gives 800 by 600 at the origin and ignores Top=3000.
    const Case cases[] = {
        {"saved placement", {"FormSize=1", "Top=-20", "Left=100000", "Height=6000", "Width=9000"}, 1,
         QRect(0, 0, 600, 400), false, true},
        {"initial placement", {"FormSize=-1", "Top=3000"}, 0, QRect(0, 0, 800, 600), false, false},
        {"maximised", {"FormSize=2"}, 2, QRect(), true, false},
        {"work area", {"FormSize=0"}, 0, QRect(), false, false},
    };
    for (const Case& c : cases) {
        window.reset();
        app.reset();
        QTemporaryDir dir;
        // Each case gets its own settings file in a fresh folder, so no keys leak from one case to
        // the next.
        SettingsStore s(dir.filePath(QStringLiteral("Quorvel6.ini")));
        for (const QString& kv : c.keys)
            s.SetString(QStringLiteral("Startup"), kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
        // Load False keeps any program from loading, so only the placement differs between cases.
        s.SetString(QStringLiteral("Startup"), QStringLiteral("Load"), QStringLiteral("False"));
        app = std::make_unique<AppContext>(demo.path(), ui, QtSurfaceFactory());
        app->Initialise(&s);
        window = std::make_unique<frmMain>(*app, s, ui);
        window->Load();

        EXPECT_EQ(window->FormSizeMode, c.mode) << c.name;
        EXPECT_EQ(window->isMaximized(), c.maximised) << c.name;
        if (!c.maximised) {
            // A null expected rectangle stands for the screen's available geometry.
            const QRect expected = c.expected.isNull() ? window->screen()->availableGeometry() : c.expected;
            EXPECT_EQ(window->frameGeometry(), expected) << c.name;
        }
        // Moving and resizing before the close gives a saving mode values that differ from the
        // ones it loaded.
        window->move(30, 45);
        window->resize(700, 500);
        const QSize outer = window->frameGeometry().size();
        // close runs the exit path that writes the settings.
        window->close();
        EXPECT_EQ(s.Contains(QStringLiteral("Startup"), QStringLiteral("Width")), c.savesPlacement || c.mode == 1) << c.name;
        if (c.savesPlacement) {
            // Worked: a move to (30, 45) is stored as Left 30 × 15 = 450 and Top 45 × 15 = 675;
            // width and height come from the outer frame, not the client area, times 15.
            EXPECT_EQ(s.GetString(QStringLiteral("Startup"), QStringLiteral("Left")), QStringLiteral("450"));
            EXPECT_EQ(s.GetString(QStringLiteral("Startup"), QStringLiteral("Top")), QStringLiteral("675"));
            EXPECT_EQ(s.GetInt(QStringLiteral("Startup"), QStringLiteral("Width"), 0), outer.width() * 15);
            EXPECT_EQ(s.GetInt(QStringLiteral("Startup"), QStringLiteral("Height"), 0), outer.height() * 15);
        } else {
            // Modes that keep no placement leave Top as it was: the -1 case still holds its 3000,
            // and the others never had a Top key.
            EXPECT_EQ(s.GetString(QStringLiteral("Startup"), QStringLiteral("Top")),
                      c.keys.contains(QStringLiteral("Top=3000")) ? QStringLiteral("3000") : QString())
                << c.name;
        }
    }
}

TEST_F(MainWindowTest, ExitSavesTheStadiumAndBarsAndClearsTheWorkFile)
{
    // A stadium is loaded so that exit has a code to save.
    LoadDemoStadium();
    // The work file is written so its removal at exit can be checked.
    ASSERT_TRUE(WriteAll(demo.file(QStringLiteral("Temp/QUORVEL.TMP")), "report"));
    // Each bar action hides its bar and unchecks itself; the status bar is left alone.
    window->action(QStringLiteral("mnuToolBar"))->trigger();
    window->action(QStringLiteral("mnuSelectBar"))->trigger();
    EXPECT_FALSE(window->commandBar()->isVisible());
    EXPECT_FALSE(window->selectBar()->isVisible());
    EXPECT_FALSE(window->action(QStringLiteral("mnuToolBar"))->isChecked());
    EXPECT_TRUE(window->statusBar()->isVisible());
    QMdiSubWindow* card = window->subWindowOf(window->raceCardWindow());
    ASSERT_NE(card, nullptr);

    // Exit goes through the menu command rather than a direct close.
    window->action(QStringLiteral("mnuExit"))->trigger();

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(settings.GetString(QStringLiteral("Startup"), QStringLiteral("KyoteijyoCode")), QStringLiteral("24"));
    EXPECT_EQ(settings.GetString(QStringLiteral("Settings"), QStringLiteral("ToolBar")), QStringLiteral("False"));
    EXPECT_EQ(settings.GetString(QStringLiteral("Settings"), QStringLiteral("SelectBar")), QStringLiteral("False"));
    EXPECT_EQ(settings.GetString(QStringLiteral("Settings"), QStringLiteral("StatusBar")), QStringLiteral("True"));
    EXPECT_FALSE(QFileInfo::exists(demo.file(QStringLiteral("Temp/QUORVEL.TMP"))));
    // After exit the race card's subwindow is either gone from the area or hidden.
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty() || !card->isVisible());
    // Mode 0 keeps no position.
    EXPECT_FALSE(settings.Contains(QStringLiteral("Startup"), QStringLiteral("Top")));

    // The next start has the bars as they were left.
    window.reset();
    // The restart reuses the same settings object, so it reads what exit wrote.
    app.reset();
    CreateAndLoad();
    EXPECT_FALSE(window->commandBar()->isVisible());
    EXPECT_FALSE(window->selectBar()->isVisible());
    EXPECT_TRUE(window->statusBar()->isVisible());
    EXPECT_FALSE(window->action(QStringLiteral("mnuSelectBar"))->isChecked());
    EXPECT_TRUE(window->action(QStringLiteral("mnuStatusBar"))->isChecked());
}

TEST_F(MainWindowTest, OldReportFilesGoOnlyOnTheCleanupDays)
{
    struct Case {
        QDate today;
        bool cleaned;
    };
    // The test only shows that 20 February 2024 cleans and 21 February does not.
    const Case cases[] = {{QDate(2024, 2, 20), true}, {QDate(2024, 2, 21), false}};
    for (const Case& c : cases) {
        window.reset();
        app.reset();
        ui.shown.clear();
        // mkpath does nothing when the folder already exists, so every pass can call it.
        QDir(demo.path()).mkpath(QStringLiteral("Print"));
        QDir(demo.path()).mkpath(QStringLiteral("Temp"));
        const QString report = demo.file(QStringLiteral("Print/R240106.TXT"));
        const QString scratch = demo.file(QStringLiteral("Temp/k240101.txt"));
        const QString recent = demo.file(QStringLiteral("Print/R240219.TXT"));
        for (const QString& f : {report, scratch, recent})
            ASSERT_TRUE(WriteAll(f, "x"));
        // Old files carry 5 January 2024, while the recent report is dated noon of the day before
        // today, so on both dates age decides what goes, not the folder.
        const QDateTime old(QDate(2024, 1, 5), QTime(12, 0));
        for (const QString& f : {report, scratch}) {
            QFile file(f);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        {
            QFile file(recent);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(QDateTime(c.today.addDays(-1), QTime(12, 0)), QFileDevice::FileModificationTime));
        }
        settings.SetString(QStringLiteral("Startup"), QStringLiteral("Load"), QStringLiteral("False"));
        // One "yes" is queued for the single question the report folder asks.
        ui.yesNoAnswers = {true};
        // CreateAndLoad is given the date under test as today.
        CreateAndLoad(c.today);

        EXPECT_EQ(QFileInfo::exists(report), !c.cleaned) << c.today.toString().toStdString();
        EXPECT_EQ(QFileInfo::exists(scratch), !c.cleaned);
        EXPECT_TRUE(QFileInfo::exists(recent));
        // The report folder asks first; the scratch folder does not.
        EXPECT_EQ(ui.shown.size(), c.cleaned ? 1 : 0);
        // Status pane 1 is left empty after the start.
        EXPECT_TRUE(window->statusText(1).isEmpty());
        // Leftovers are removed so the next pass writes and dates its files afresh.
        QFile::remove(report);
        QFile::remove(scratch);
    }
}

TEST(Splash, RowsSlideInFromBothSides)
{
    TestApplication();
    QImage black(10, 4, QImage::Format_ARGB32);
    black.fill(Qt::black);
    // Starts from a 10 by 4 black image with the offset equal to the width, 10, so no pixel of the
    // picture is in yet.
    SlideInPicture picture(black);
    EXPECT_EQ(picture.Offset(), 10);
    EXPECT_TRUE(picture.Step());
    // One step takes the offset from 10 to 8, so 10 - 8 = 2 pixels of each row are in.
    EXPECT_EQ(picture.Offset(), 8);
    const QImage shown = picture.grab().toImage();
    // Even rows come from the left: their first 2 pixels are in; odd rows from the right.
    for (int y : {0, 2}) {
        // Even rows enter from the left: x 0 and 1 are black, x 2 is still the white background.
        EXPECT_EQ(shown.pixelColor(1, y), QColor(Qt::black)) << y;
        EXPECT_EQ(shown.pixelColor(2, y), QColor(Qt::white)) << y;
    }
    for (int y : {1, 3}) {
        // Odd rows enter from the right: x 8 and 9 are black, x 7 is still white.
        EXPECT_EQ(shown.pixelColor(7, y), QColor(Qt::white)) << y;
        EXPECT_EQ(shown.pixelColor(8, y), QColor(Qt::black)) << y;
    }
    // The first step plus each further step that returns true is counted: four in all, after which
    // the picture is in place and Step returns false.
    int steps = 1;
    while (picture.Step())
        ++steps;
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(picture.InPlace());
    EXPECT_FALSE(picture.Step());
    const QImage done = picture.grab().toImage();
    // Once in place, every pixel shows the picture.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(done.pixelColor(x, y), QColor(Qt::black));
}

TEST(Splash, ShowsVersionAndMessageThenClosesWithOk)
{
    TestApplication();
    // Every timing is 1 so the whole sequence ends quickly.
    SplashTimings fast{1, 1, 1, 1, 1, 1};
    frmSplash splash(fast);
    EXPECT_EQ(splash.versionLabel()->text().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Version: 6.00"));
    EXPECT_EQ(splash.messageLabel()->text(), QStringLiteral("初期化中 ．．．"));
    // Both labels start hidden and appear later in the sequence.
    EXPECT_TRUE(splash.versionLabel()->isHidden());
    EXPECT_TRUE(splash.messageLabel()->isHidden());
    bool guard = false;
    // If the splash never accepts, this rejects it after 30 seconds and sets the flag, so a stuck
    // splash fails the test instead of blocking it.
    QTimer::singleShot(30000, &splash, [&] {
        guard = true;
        splash.reject();
    });
    // exec must return Accepted by itself, before the guard fires.
    EXPECT_EQ(splash.exec(), QDialog::Accepted);
    EXPECT_FALSE(guard);
    EXPECT_TRUE(splash.picture()->InPlace());
    EXPECT_FALSE(splash.versionLabel()->isHidden());
    // The message gains a further dot and "Ok" once initialisation ends.
    EXPECT_EQ(splash.messageLabel()->text(), QStringLiteral("初期化中 ．．．．Ok"));
}

TEST_F(MainWindowTest, WorkingCopyThatDoesNotLoadNeverLocksTheStart)
{
    // A working copy cut after 3000 bytes: 大村 is listed, its block does not load.
    ASSERT_TRUE(WriteAll(demo.file(QStringLiteral("BANGUMI.QVL")),
                         ReadAll(RealData(QStringLiteral("program/B240103.TXT"))).left(3000)));
    // The saved code 24 makes the start try to reload 大村 from the cut working copy.
    settings.SetString(QStringLiteral("Startup"), QStringLiteral("KyoteijyoCode"), QStringLiteral("24"));
    CreateAndLoad();

    EXPECT_TRUE(window->menu(MainMenu::File)->menuAction()->isEnabled());
    EXPECT_TRUE(window->action(QStringLiteral("mnuOpenNew"))->isEnabled());
    EXPECT_TRUE(window->toolButton(QStringLiteral("New"))->isEnabled());
    EXPECT_TRUE(window->action(QStringLiteral("mnuExit"))->isEnabled());
    // Its stadium button is disabled, and the tooltip carries error code 9.
    EXPECT_FALSE(window->stadiumButton(24)->isEnabled());
    EXPECT_TRUE(window->stadiumButton(24)->toolTip().contains(QStringLiteral("(Error code:9)")))
        << window->stadiumButton(24)->toolTip().toStdString();
    EXPECT_TRUE(window->model().BackgroundHint().startsWith(QStringLiteral("前回の番組ファイルは読み込めません。")));

    // Opening a good program file mends it.
    QTemporaryDir downloads;
    const QString good = downloads.filePath(QStringLiteral("B240106.TXT"));
    ASSERT_TRUE(QFile::copy(RealData(QStringLiteral("program/B240106.TXT")), good));
    // OpenProgramFile opens the given path directly, without any dialog.
    window->OpenProgramFile(good);
    EXPECT_EQ(window->labelKyoteijyo()->text(), QStringLiteral("24#  大村"));
    EXPECT_TRUE(window->action(QStringLiteral("mnuPrint"))->isEnabled());
    // The background hint is cleared once a program loads.
    EXPECT_TRUE(window->model().BackgroundHint().isEmpty());
}
