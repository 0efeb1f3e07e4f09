// The keys of the main window: the race keys on the race list and the race card, opening a
// file, help and refreshing the race, each shown beside its menu item; and the tooltips.
#include "mainwindow_fixture.h"

#include "gui/windows/gridview.h"

#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolBar>
#include <QUrl>

namespace {

// Shows and activates the window and then runs the event loop once, so that the focus set by the
// key steps and the window's key shortcuts take effect before any key is sent.
void Activate(QWidget* w)
{
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
}

} // namespace

TEST_F(MainWindowTest, RaceKeysMoveThroughTheRacesFromTheListAndTheRaceCard)
{
    LoadDemoStadium();
    Activate(window.get());
    ASSERT_NE(window->raceCardWindow(), nullptr);
    // One key press: the widget it goes to, the key, the list index expected after it (0-based)
    // and the total number of beeps counted so far.
    struct Step {
        const char* where; // "list" or "card"
        Qt::Key key;
        int index, beeps;
    };
    // Starting on race 1 (index 0): PageDown twice reaches index 2, PageUp on the card goes back
    // to 1, End goes to 11, the last of 12 races. PageDown there stays at 11 and beeps once. Home
    // returns to 0 without a beep, PageUp at the first race beeps a second time, and PageDown ends
    // on index 1.
    const Step steps[] = {
        {"list", Qt::Key_PageDown, 1, 0}, {"list", Qt::Key_PageDown, 2, 0}, {"card", Qt::Key_PageUp, 1, 0},
        {"card", Qt::Key_End, 11, 0},     {"list", Qt::Key_PageDown, 11, 1}, {"list", Qt::Key_Home, 0, 1},
        {"card", Qt::Key_PageUp, 0, 2},   {"card", Qt::Key_PageDown, 1, 2},
    };
    for (const Step& s : steps) {
        // Both widgets must take the keys, so each step sends its key to one of the two. The casts
        // give the two branches of ?: one common type.
        QWidget* target = QByteArray(s.where) == "list" ? static_cast<QWidget*>(window->raceList())
                                                         : static_cast<QWidget*>(window->raceCardWindow());
        target->setFocus();
        QTest::keyClick(target, s.key);
        EXPECT_EQ(window->raceList()->currentIndex(), s.index) << s.where << " " << s.key;
        // The engine numbers races from 1, while the list counts from 0.
        EXPECT_EQ(app->engine.SelectedRaceNo, s.index + 1) << s.where << " " << s.key;
        EXPECT_EQ(beeps, s.beeps) << s.where << " " << s.key;
    }
    // The steps end on index 1, so the card's title must name race 2, written with full-width
    // digits.
    EXPECT_TRUE(app->windows.raceCard.lblRaceNoTitle.Caption.contains(QStringLiteral("２Ｒ")));

    // F5 shows the race again.
    CountingHooks counter(window.get());
    app->windowHooks = &counter;
    QTest::keyClick(window->raceList(), Qt::Key_F5);
    EXPECT_EQ(counter.refreshes, 1);
    EXPECT_EQ(app->engine.SelectedRaceNo, 2);
    app->windowHooks = window.get();
}

TEST_F(MainWindowTest, FileAndHelpKeysWorkWithoutAProgram)
{
    // With loading at startup turned off, no stadium is loaded when the window opens.
    settings.SetString(QStringLiteral("Startup"), QStringLiteral("Load"), QStringLiteral("False"));
    CreateAndLoad();
    Activate(window.get());
    int dialogs = 0;
    // Stands in for the file dialog: it counts each call and returns an empty path, as a cancelled
    // dialog would, so Ctrl+O opens nothing.
    window->openFileDialog = [&](const QString&, const QStringList&) {
        ++dialogs;
        return QString();
    };
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs, 1);

    // Help is pointed at a temporary folder through the environment variable, which is removed
    // again right after F1. The fixture's `addresses` must then hold exactly one address, the file
    // URL of that folder's index.html.
    QTemporaryDir manual;
    ASSERT_TRUE(WriteAll(manual.filePath(QStringLiteral("index.html")), "<html></html>"));
    qputenv("QUORVEL_MANUAL_DIR", manual.path().toLocal8Bit());
    QTest::keyClick(window.get(), Qt::Key_F1);
    qunsetenv("QUORVEL_MANUAL_DIR");
    EXPECT_EQ(addresses, QStringList{QUrl::fromLocalFile(manual.filePath(QStringLiteral("index.html"))).toString()});

    // The race keys do nothing before a stadium is loaded.
    QTest::keyClick(window.get(), Qt::Key_PageDown);
    // Before a stadium is loaded, PageDown neither beeps nor selects a race, so the race number
    // stays 0.
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(app->engine.SelectedRaceNo, 0);
}

TEST_F(MainWindowTest, KeysAreShownInTheMenusAndButtonsSayWhatTheyDo)
{
    settings.SetString(QStringLiteral("Startup"), QStringLiteral("Load"), QStringLiteral("False"));
    CreateAndLoad();
    struct Shown {
        const char* name;
        QKeySequence key;
    };
    // Each menu action, found by its object name, must carry exactly this shortcut and be visible,
    // so the key is shown beside its menu item.
    const Shown shown[] = {
        {"mnuOpenNew", QKeySequence(Qt::CTRL | Qt::Key_O)}, {"mnuContents", QKeySequence(Qt::Key_F1)},
        {"mnuRefresh", QKeySequence(Qt::Key_F5)},           {"mnuNextRace", QKeySequence(Qt::Key_PageDown)},
        {"mnuPreviousRace", QKeySequence(Qt::Key_PageUp)},  {"mnuFirstRace", QKeySequence(Qt::Key_Home)},
        {"mnuLastRace", QKeySequence(Qt::Key_End)},
    };
    for (const Shown& s : shown) {
        QAction* a = window->action(QString::fromLatin1(s.name));
        ASSERT_NE(a, nullptr) << s.name;
        EXPECT_EQ(a->shortcut(), s.key) << s.name;
        EXPECT_TRUE(a->isVisible()) << s.name;
    }
    // Every button of both toolbars says what it does.
    for (QToolBar* bar : {window->commandBar(), window->navigationBar()})
        for (QAction* b : bar->actions())
            if (!b->isSeparator() && !b->objectName().isEmpty())
                EXPECT_FALSE(b->toolTip().isEmpty()) << b->objectName().toStdString();
    // The race buttons name their key.
    EXPECT_TRUE(window->navigationButton(QStringLiteral("up"))->toolTip().contains(QStringLiteral("PgDown")));
    // The New button's tooltip must name its key, Ctrl+O.
    EXPECT_TRUE(window->toolButton(QStringLiteral("New"))->toolTip().contains(QStringLiteral("Ctrl+O")));
}

TEST_F(MainWindowTest, RaceCardColumnHeadersSayWhatEachColumnIs)
{
    LoadDemoStadium();
    // Runs the event loop first, so the tables are laid out and their sizes are final before
    // points on them are tested.
    QApplication::processEvents();
    QStringList seen;
    const QList<GridView*> views = window->raceCardWindow()->findChildren<GridView*>();
    // The race card must hold exactly three GridView tables.
    ASSERT_EQ(views.size(), 3);
    for (GridView* view : views) {
        ASSERT_TRUE(view->headerTip) << "a table without header tips";
        // Along the header row every column has its tip; below it there is none.
        QStringList tips;
        // Probes every 4 pixels from y = 2 to 38 (10 rows), and every 3 pixels across the width.
        // Each tip found is kept once, so at least 11 different tips means at least 11 columns
        // with their own tip.
        for (int y = 2; y < 40; y += 4)
            for (int x = 1; x < view->width(); x += 3) {
                const QString tip = view->toolTipAt(QPoint(x, y));
                if (!tip.isEmpty() && !tips.contains(tip))
                    tips << tip;
            }
        EXPECT_GE(tips.size(), 11);
        // A point 12 pixels above the bottom edge lies below the header, so no tip may be found
        // there.
        EXPECT_TRUE(view->toolTipAt(QPoint(view->width() / 2, view->height() - 12)).isEmpty());
        seen << tips;
    }
    // The tips seen across all three tables must include these three texts.
    EXPECT_TRUE(seen.contains(QStringLiteral("展示タイム（クリックで自分の計ったタイムを入力）")));
    EXPECT_TRUE(seen.contains(QStringLiteral("予想家 舟吉の印")));
    EXPECT_TRUE(seen.contains(QStringLiteral("予想進入コース")));
}
