// The racer windows through the main window's commands on the demo day.
#include "gui/windows/mdiSensyuList.h"
#include "mainwindow_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Saves a picture of the widget only when QUORVEL_SCREENSHOT is set; the suffix replaces ".png" in
// that name, so "out.png" with "-find.png" gives "out-find.png".
void grabTo(QWidget* w, const QString& suffix)
{
    const QString target = qEnvironmentVariable("QUORVEL_SCREENSHOT");
    if (!target.isEmpty())
        w->grab().save(QString(target).replace(QStringLiteral(".png"), suffix));
}

} // namespace

TEST_F(MainWindowTest, RacerListSortsByTheClickedColumn)
{
    LoadDemoStadium();
    window->resize(1600, 900);
    window->action(QStringLiteral("mnuSensyuList"))->trigger();
    QApplication::processEvents();
    auto* w = qobject_cast<mdiSensyuList*>(window->sensyuListWindow());
    ASSERT_TRUE(w);
    QTreeWidget* list = w->list();
    // The list has one row per participating racer of the loaded day.
    EXPECT_EQ(list->topLevelItemCount(), app->engine.Bangumi.ParticipationNumbers());
    EXPECT_EQ(list->headerItem()->text(5), QStringLiteral("勝率"));
    w->ColumnClick(5);
    // After the click on column 5 the first row's value is no greater than the second's, so the
    // sort is ascending.
    EXPECT_LE(list->topLevelItem(0)->text(5).toDouble(), list->topLevelItem(1)->text(5).toDouble());
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral(" 01"));
    grabTo(window->subWindowOf(w), QStringLiteral("-sensyulist.png"));
}

TEST_F(MainWindowTest, StadiumPagesOpenTheChosenStadium)
{
    LoadDemoStadium();
    window->resize(1600, 900);
    window->action(QStringLiteral("mnuSensyuListInKyoteijyo"))->trigger();
    QApplication::processEvents();
    auto* w = qobject_cast<mdiBangumi*>(window->bangumiWindow());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Shown(), 1);
    // Button 10 is disabled, while button 23 can still be triggered below.
    EXPECT_FALSE(w->button(10)->isEnabled());
    w->button(23)->trigger();
    // Triggering a button only changes the page shown; the loaded stadium changes only when Open
    // runs.
    EXPECT_EQ(w->Shown(), 23);
    grabTo(window->subWindowOf(w), QStringLiteral("-bangumi.png"));
    w->Open();
    QApplication::processEvents();
    // Open loads the stadium on the shown page, whose code is the two-digit form of the button
    // number.
    EXPECT_EQ(app->engine.Bangumi.KyoteijyoCode(), QStringLiteral("23"));
}

TEST_F(MainWindowTest, SearchFindsTheRacerAndSwitchesOnYes)
{
    LoadDemoStadium();
    bool ran = false;
    window->runDialog = [&](QDialog& d) {
        auto& find = static_cast<frmFind&>(d);
        EXPECT_FALSE(find.findButton()->isEnabled());
        find.input()->setText(QStringLiteral("タケドミ"));
        EXPECT_TRUE(find.findButton()->isEnabled());
        grabTo(&find, QStringLiteral("-find.png"));
        // The yes answer is queued before Find runs, so the question Find raises is answered yes
        // and the stadium switches, which the check on code "23" below confirms.
        ui.yesNoAnswers.push_back(true);
        find.Find();
        ran = true;
    };
    window->action(QStringLiteral("mnuFind"))->trigger();
    EXPECT_TRUE(ran);
    EXPECT_EQ(app->engine.Bangumi.KyoteijyoCode(), QStringLiteral("23"));
}

TEST_F(MainWindowTest, AnotherStadiumClosesTheDaysWindowsButThePerStadiumList)
{
    LoadDemoStadium();
    window->resize(1600, 900);
    window->model().SelectRace(1);
    // Opens four windows tied to the loaded day and the per-stadium list, which must survive the
    // switch.
    for (const char* name : {"mnuRecords", "mnuRecordByCourse", "mnuSensyuList", "mnuOdds", "mnuSensyuListInKyoteijyo"})
        window->action(QString::fromLatin1(name))->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(window->recordWindow());
    ASSERT_TRUE(window->recordByCourseWindow());
    ASSERT_TRUE(window->sensyuListWindow());
    ASSERT_TRUE(window->oddsWindow());
    auto* list = qobject_cast<mdiBangumi*>(window->bangumiWindow());
    ASSERT_TRUE(list);

    list->button(23)->trigger();
    list->Open();
    QApplication::processEvents();
    ASSERT_EQ(app->engine.Bangumi.KyoteijyoCode(), QStringLiteral("23"));
    // Each day window is closed by the switch, and its menu item is unchecked.
    EXPECT_FALSE(window->recordWindow());
    EXPECT_FALSE(window->recordByCourseWindow());
    EXPECT_FALSE(window->sensyuListWindow());
    EXPECT_FALSE(window->oddsWindow());
    EXPECT_FALSE(window->action(QStringLiteral("mnuRecords"))->isChecked());
    // The per-stadium list is the same object as before, not a new window.
    EXPECT_EQ(window->bangumiWindow(), list);
}
