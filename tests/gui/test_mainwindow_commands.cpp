// The main window's commands: what is enabled in each state, the user index menu, the web page
// and race video commands, the race card's requests, the background menu; and a look at it.
#include "mainwindow_fixture.h"

#include "gui/main/frmSplash.h"
#include "display/racecarddisp.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QToolBar>
#include <QToolButton>

namespace {

// Closes the next modal dialog as soon as it is up, after `whileOpen` ran.
void CloseNextDialog(std::function<void()> whileOpen = {})
{
    // A zero-delay shot runs once an event loop turns, which happens inside the modal dialog's own
    // loop, so the dialog is the active modal widget by then. whileOpen runs first; if no modal
    // widget is up, nothing is closed.
    QTimer::singleShot(0, [whileOpen] {
        if (whileOpen)
            whileOpen();
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
}

} // namespace

TEST_F(MainWindowTest, CommandsFollowTheThreeStates)
{
    // With start-up loading off, the window opens with no program, the first of the three states.
    settings.SetString(QStringLiteral("Startup"), QStringLiteral("Load"), QStringLiteral("False"));
    CreateAndLoad();
    // These items follow the loaded-stadium state: they are enabled only once a stadium's races
    // are loaded.
    const QStringList raceItems{QStringLiteral("mnuPrint"),       QStringLiteral("mnuTenjiTimeClock"),
                                QStringLiteral("mnuTenjiTime"),   QStringLiteral("mnuCourseEdit"),
                                QStringLiteral("mnuSinnyuFixation"), QStringLiteral("mnuKyoteijyoData"),
                                QStringLiteral("mnuSensyuList"),  QStringLiteral("mnuRecordByCourse"),
                                QStringLiteral("mnuOdds"),        QStringLiteral("mnuRecords")};
    // Checks one state: select says whether the stadium menu is usable, race whether a stadium is
    // loaded. The name tags each failure with its state.
    auto expectState = [&](const char* name, bool select, bool race) {
        EXPECT_EQ(window->menu(MainMenu::Select)->menuAction()->isEnabled(), select) << name;
        for (MainMenu m : {MainMenu::Edit, MainMenu::View, MainMenu::Option, MainMenu::Windows})
            EXPECT_EQ(window->menu(m)->menuAction()->isEnabled(), race) << name << int(m);
        // A program file can be opened, and help read, in every state.
        EXPECT_TRUE(window->menu(MainMenu::File)->menuAction()->isEnabled()) << name;
        EXPECT_TRUE(window->menu(MainMenu::Help)->menuAction()->isEnabled()) << name;
        for (const QString& item : raceItems)
            EXPECT_EQ(window->action(item)->isEnabled(), race) << name << item.toStdString();
        for (QAction* b : window->commandBar()->actions()) {
            // New, Open, DownLoad and DownLoadDate are enabled in every state. Every other visible
            // button follows race, and separators are skipped.
            const bool opens = b->objectName() == QLatin1String("New") || b->objectName() == QLatin1String("Open")
                || b->objectName() == QLatin1String("DownLoad") || b->objectName() == QLatin1String("DownLoadDate");
            if (!b->isSeparator() && b->isVisible()) {
                EXPECT_EQ(b->isEnabled(), race || opens) << name << b->objectName().toStdString();
            }
        }
        for (const char* key : {"min", "down", "up", "max"})
            EXPECT_EQ(window->navigationButton(QString::fromLatin1(key))->isEnabled(), race) << name << key;
        // The file menu's own items stay usable for the background menu.
        EXPECT_TRUE(window->action(QStringLiteral("mnuOpenNew"))->isEnabled()) << name;
        EXPECT_TRUE(window->action(QStringLiteral("mnuOpenLast"))->isEnabled()) << name;
        EXPECT_TRUE(window->action(QStringLiteral("mnuExit"))->isEnabled()) << name;
    };
    expectState("no program", false, false);
    EXPECT_FALSE(window->action(QStringLiteral("mnuRaceView"))->isEnabled());

    // Opening the last program file lists its stadiums but loads none yet.
    window->action(QStringLiteral("mnuOpenLast"))->trigger();
    expectState("stadiums listed", true, false);
    EXPECT_TRUE(window->menu(MainMenu::Select)->isVisible()); // dropped down for the next pick

    window->stadiumItem(24)->trigger();
    expectState("stadium loaded", true, true);
    // The demo program is of the clock's day: the race video may start.
    EXPECT_TRUE(window->action(QStringLiteral("mnuRaceView"))->isEnabled());

    // Listing again (the stadiums of the working file) takes the race video away.
    window->OpenLastProgramFile();
    EXPECT_FALSE(window->action(QStringLiteral("mnuRaceView"))->isEnabled());
}

TEST_F(MainWindowTest, UserIndexMenuSwitchesTheIndexAndRefreshes)
{
    LoadDemoStadium();
    const UserSisuSet& set = app->userSisu;
    // The demo defines three indices.
    EXPECT_EQ(window->userSisuItem(0)->text(), QStringLiteral("使用しない(&0)"));
    // Items 1–5 are shown and enabled only when defined. An undefined one reads "未定義" plus its
    // number, so item 4 reads 未定義4. Only the active index is checked.
    for (int i = 1; i <= 5; ++i) {
        QAction* item = window->userSisuItem(i);
        const bool defined = !set.defs[i].Name.isEmpty();
        EXPECT_EQ(item->isVisible(), defined) << i;
        EXPECT_EQ(item->isEnabled(), defined) << i;
        EXPECT_EQ(item->text(), defined ? set.defs[i].Name : QStringLiteral("未定義%1").arg(i)) << i;
        EXPECT_EQ(item->isChecked(), i == set.ActiveUserSisu) << i;
    }
    ASSERT_FALSE(set.defs[2].Name.isEmpty());

    CountingHooks counter(window.get());
    app->windowHooks = &counter;
    window->userSisuItem(2)->trigger();
    EXPECT_EQ(app->userSisu.ActiveUserSisu, 2);
    EXPECT_TRUE(window->userSisuItem(2)->isChecked());
    EXPECT_FALSE(window->userSisuItem(0)->isChecked());
    EXPECT_EQ(counter.refreshes, 1);
    // Status panel 2 shows the name of the active index.
    EXPECT_EQ(window->statusText(2), set.defs[2].Name);

    window->userSisuItem(0)->trigger();
    EXPECT_EQ(app->userSisu.ActiveUserSisu, 0);
    EXPECT_TRUE(window->userSisuItem(0)->isChecked());
    EXPECT_EQ(counter.refreshes, 2);
    app->windowHooks = window.get();
}

TEST_F(MainWindowTest, WebPageCommandsOpenTheOrganizersPages)
{
    settings.SetString(QStringLiteral("Startup"), QStringLiteral("Load"), QStringLiteral("False"));
    // The product has no home page by default; here one is set.
    settings.SetString(QStringLiteral("Web"), QStringLiteral("HomePage"), QStringLiteral("http://127.0.0.1:9"));
    CreateAndLoad();
    // With no program loaded, the two odds commands open the general index pages, Nindex and
    // Jindex.
    window->action(QStringLiteral("mnuOddsHtml"))->trigger();
    window->action(QStringLiteral("mnuOddsJava"))->trigger();
    ASSERT_EQ(addresses.size(), 2);
    EXPECT_TRUE(addresses[0].endsWith(QStringLiteral("/od/O/Nindex.html")));
    EXPECT_TRUE(addresses[1].endsWith(QStringLiteral("/od/O/Jindex.html")));

    window->OpenLastProgramFile();
    window->SelectStadium(23);
    window->model().SelectRace(3);
    addresses.clear();
    QTemporaryDir manual;
    ASSERT_TRUE(WriteAll(manual.filePath(QStringLiteral("index.html")), "<html></html>"));
    // Points the manual lookup at a temporary folder that holds index.html.
    qputenv("QUORVEL_MANUAL_DIR", manual.path().toLocal8Bit());
    for (const char* name : {"mnuOddsHtml", "mnuOddsJava", "mnuContents", "mnuHomePage", "mnuOfficialWeb"})
        window->action(QString::fromLatin1(name))->trigger();
    ASSERT_EQ(addresses.size(), 5);
    // Race 3 appears zero-padded as "03" in both odds page names.
    EXPECT_TRUE(addresses[0].endsWith(QStringLiteral("/od/O/24/ON03.html"))) << addresses[0].toStdString();
    EXPECT_TRUE(addresses[1].endsWith(QStringLiteral("/od/O/java/OJ2403.html"))) << addresses[1].toStdString();
    // Help is the manual that ships with the program, not a page on the web.
    EXPECT_EQ(addresses[2], QUrl::fromLocalFile(manual.filePath(QStringLiteral("index.html"))).toString());
    EXPECT_TRUE(addresses[3].startsWith(QStringLiteral("http")));
    EXPECT_TRUE(addresses[4].startsWith(QStringLiteral("http")));
    // Both odds pages share the same site part before "/od/".
    EXPECT_EQ(addresses[0].left(addresses[0].indexOf(QStringLiteral("/od/"))),
              addresses[1].left(addresses[1].indexOf(QStringLiteral("/od/"))));

    // F1 opens it too; without a manual the user is told so.
    addresses.clear();
    // A folder that does not exist: no address is opened and a message is shown instead.
    qputenv("QUORVEL_MANUAL_DIR", QFile::encodeName(manual.filePath(QStringLiteral("missing"))));
    window->OpenManual();
    EXPECT_TRUE(addresses.isEmpty());
    ASSERT_FALSE(ui.shown.isEmpty());
    EXPECT_TRUE(ui.shown.last().text.startsWith(QStringLiteral("マニュアルが見つかりません。")));
    // Cleared so that later tests use the normal manual folder.
    qunsetenv("QUORVEL_MANUAL_DIR");
}

TEST_F(MainWindowTest, RaceViewStartsThePlayerWithTheStadiumCode)
{
    LoadDemoStadium();
    QStringList started;
    // Records the program and its arguments instead of starting anything, and reports success.
    window->startProgram = [&](const QString& program, const QStringList& arguments) {
        started << program << arguments;
        return true;
    };
    // Without the player: the file-not-found error.
    window->action(QStringLiteral("mnuRaceView"))->trigger();
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown[0].text, QStringLiteral("ファイルが見つかりません。"));
    EXPECT_TRUE(started.isEmpty());

    QDir(demo.path()).mkpath(QStringLiteral("sub"));
    ASSERT_TRUE(WriteAll(demo.file(QStringLiteral("sub/raceview")), "#!/bin/sh\n"));
    // The toolbar button starts the same player with the stadium code as its only argument, and no
    // further message appears.
    window->toolButton(QStringLiteral("RaceView"))->trigger();
    EXPECT_EQ(started, (QStringList{demo.file(QStringLiteral("sub/raceview")), QStringLiteral("24")}));
    EXPECT_EQ(ui.shown.size(), 1);
}

TEST_F(MainWindowTest, ExhibitionTimeRequestShowsTheTypedTimes)
{
    LoadDemoStadium();
    ASSERT_NE(window->raceCardWindow(), nullptr);
    // The user types 6.75 for frame 1 while the dialog is open.
    CloseNextDialog([this] { app->engine.st.UserTenjiTime.Set(1, 1, 24, 6.75f); });
    Q_EMIT window->raceCardWindow()->exhibitionTimeRequested();
    EXPECT_EQ(app->windows.raceCard.flexBangumi.CellValue(1, 20), QStringLiteral("6.75"));

    // The course editor opens modally and leaves the selection alone.
    CloseNextDialog();
    Q_EMIT window->raceCardWindow()->courseEditorRequested();
    // The race selected by LoadDemoStadium, race 1, is still selected after the editor closes.
    EXPECT_EQ(app->engine.SelectedRaceNo, 1);
}

TEST_F(MainWindowTest, RightClickOnTheBackgroundPopsUpTheFileMenu)
{
    settings.SetString(QStringLiteral("Startup"), QStringLiteral("Load"), QStringLiteral("False"));
    CreateAndLoad();
    QWidget* viewport = window->mdiArea()->viewport();
    // A mouse context-menu event sent straight to the MDI viewport, which is the empty background.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), viewport->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(viewport, &event);
    QMenu* file = window->menu(MainMenu::File);
    EXPECT_TRUE(file->isVisible());
    // The menu bar's entry is usable as well.
    EXPECT_TRUE(file->menuAction()->isEnabled());
    EXPECT_TRUE(window->action(QStringLiteral("mnuOpenLast"))->isEnabled());
    // Hidden so the popup does not linger into later tests.
    file->hide();
}

TEST_F(MainWindowTest, StatusPanelTwoOpensTheUserIndexMenu)
{
    LoadDemoStadium();
    auto* panel = window->findChild<QLabel*>(QStringLiteral("sbStatusBarPanel2"));
    ASSERT_NE(panel, nullptr);
    // A release rather than a press is what opens the panel's menu.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), panel->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &release);
    QMenu* menu = window->findChild<QMenu*>(QStringLiteral("mnuUserSisuSelect"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    // Hidden so the popup does not linger into later tests.
    menu->hide();
}

TEST_F(MainWindowTest, WindowsMenuListsTheOpenChildWindows)
{
    LoadDemoStadium();
    QMenu* windows = window->menu(MainMenu::Windows);
    // Invokes aboutToShow directly, so the menu builds its list of child windows without being
    // popped up.
    QMetaObject::invokeMethod(windows, "aboutToShow");
    QStringList titles;
    for (QAction* a : windows->actions())
        titles << a->text();
    EXPECT_TRUE(titles.contains(QStringLiteral("出走表")));
    EXPECT_TRUE(titles.contains(QStringLiteral("推奨舟券")));
}

// Renders the main window with the demo's race 1 when QUORVEL_SCREENSHOT names a file.
TEST_F(MainWindowTest, Screenshot)
{
    const QString target = qEnvironmentVariable("QUORVEL_SCREENSHOT");
    // The test is skipped unless a target file is named.
    if (target.isEmpty())
        GTEST_SKIP() << "QUORVEL_SCREENSHOT not set";
    settings.SetInt(QStringLiteral("Startup"), QStringLiteral("FormSize"), 1);
    settings.SetInt(QStringLiteral("Startup"), QStringLiteral("Width"), 1600 * 15);
    settings.SetInt(QStringLiteral("Startup"), QStringLiteral("Height"), 900 * 15);
    LoadDemoStadium();
    window->resize(1600, 900);
    QApplication::processEvents();
    window->model().SelectRace(1);
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(target));
    // The race list dropped down.
    window->raceList()->showPopup();
    QApplication::processEvents();
    EXPECT_TRUE(window->raceList()->view()->window()->grab().save(
        QString(target).replace(QStringLiteral(".png"), QStringLiteral("-races.png"))));
    window->raceList()->hidePopup();
    // The stadium menu with the meeting titles in its right-hand column.
    QMenu* select = window->menu(MainMenu::Select);
    select->popup(window->mapToGlobal(QPoint(80, 20)));
    QApplication::processEvents();
    EXPECT_TRUE(select->grab().save(QString(target).replace(QStringLiteral(".png"), QStringLiteral("-stadiums.png"))));
    select->hide();

    // The splash as it looks before it closes.
    frmSplash splash(SplashTimings{1, 1, 1, 1, 1, 1});
    splash.exec();
    EXPECT_TRUE(splash.grab().save(QString(target).replace(QStringLiteral(".png"), QStringLiteral("-splash.png"))));
}
