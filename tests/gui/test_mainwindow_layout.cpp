// What the main window shows must be whole: labels not cut off, windows that can be reached,
// the result window beside the others rather than over them, the loaded stadium marked.
#include "mainwindow_fixture.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// The label of the race card showing `text` (visible, inside the race card window).
QLabel* LabelShowing(QWidget* window, const QString& text)
{
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->isVisible() && l->text() == text)
            return l;
    return nullptr;
}

} // namespace

TEST_F(MainWindowTest, ClosingTimeIsWholeOnEveryRace)
{
    LoadDemoStadium();
    QApplication::processEvents();
    for (int race = 1; race <= 12; ++race) {
        window->model().SelectRace(race);
        QApplication::processEvents();
        const QString time = app->windows.raceCard.lblClosingHour[1].Caption;
        QLabel* label = LabelShowing(window->raceCardWindow(), time);
        ASSERT_NE(label, nullptr) << race << " " << time.toStdString();
        EXPECT_GE(label->width(), label->sizeHint().width()) << race << " " << time.toStdString();
        QLabel* title = LabelShowing(window->raceCardWindow(), app->windows.raceCard.lblRaceNoTitle.Caption);
        ASSERT_NE(title, nullptr) << race;
        EXPECT_GE(title->width(), title->sizeHint().width()) << race;
        // The labels stand side by side, none over another.
        EXPECT_LE(title->geometry().right(), label->mapTo(title->parentWidget(), QPoint(0, 0)).x()) << race;
        // The windows around the race card moved along when it widened.
        QMdiSubWindow* card = window->subWindowOf(window->raceCardWindow());
        for (QWidget* other : {static_cast<QWidget*>(window->focusWindow()), static_cast<QWidget*>(window->resultWindow())})
            if (QMdiSubWindow* sub = window->subWindowOf(other); sub && sub->isVisible())
                EXPECT_FALSE(sub->geometry().intersects(card->geometry())) << race << " " << sub->windowTitle().toStdString();
    }
}

TEST_F(MainWindowTest, MeetingTitleStaysClearOfThePreviousEveningBox)
{
    LoadDemoStadium();
    auto* previous = window->findChild<QWidget*>(QStringLiteral("chkPreviousDay"));
    ASSERT_NE(previous, nullptr);
    for (int width : {1600, 1100}) {
        window->resize(width, 700);
        QApplication::processEvents();
        QLabel* title = window->labelTitle();
        const QRect t(title->mapTo(window.get(), QPoint(0, 0)), title->size());
        const QRect p(previous->mapTo(window.get(), QPoint(0, 0)), previous->size());
        EXPECT_TRUE(previous->isVisible()) << width;
        EXPECT_TRUE(title->isVisible()) << width;
        EXPECT_FALSE(t.intersects(p)) << width;
        EXPECT_LE(t.right(), window->navigationBar()->geometry().right()) << width;
        // The whole title is in its tooltip when it does not fit.
        EXPECT_EQ(title->toolTip(), window->model().state.lblTitle) << width;
    }
}

TEST_F(MainWindowTest, StadiumBarMarksTheLoadedStadiumOnly)
{
    LoadDemoStadium();
    for (int code = 1; code <= 24; ++code)
        EXPECT_EQ(window->stadiumButton(code)->isChecked(), code == 24) << code;
    window->stadiumButton(12)->click();
    for (int code = 1; code <= 24; ++code)
        EXPECT_EQ(window->stadiumButton(code)->isChecked(), code == 12) << code;
    // No button keeps a focus frame from a click.
    EXPECT_EQ(window->stadiumButton(24)->focusPolicy(), Qt::NoFocus);
}

namespace {

QRect ShownGeometry(frmMain& window, QWidget* child)
{
    QMdiSubWindow* sub = window.subWindowOf(child);
    return sub && sub->isVisible() ? sub->geometry() : QRect();
}

} // namespace

TEST_F(MainWindowTest, ResultWindowCoversNeitherTheRaceCardNorTheBetsWindow)
{
    settings.SetInt(QStringLiteral("Startup"), QStringLiteral("FormSize"), 1);
    settings.SetInt(QStringLiteral("Startup"), QStringLiteral("Width"), 1600 * 15);
    settings.SetInt(QStringLiteral("Startup"), QStringLiteral("Height"), 1000 * 15);
    LoadDemoStadium();
    QApplication::processEvents();
    const QRect card = ShownGeometry(*window, window->raceCardWindow());
    const QRect bets = ShownGeometry(*window, window->focusWindow());
    const QRect result = ShownGeometry(*window, window->resultWindow());
    ASSERT_FALSE(card.isEmpty());
    ASSERT_FALSE(bets.isEmpty());
    ASSERT_FALSE(result.isEmpty());
    EXPECT_FALSE(result.intersects(card));
    EXPECT_FALSE(result.intersects(bets));
    // At least the order of finish shows without scrolling.
    EXPECT_GE(result.intersected(window->mdiArea()->viewport()->rect()).width(), 300);
}

TEST_F(MainWindowTest, OnASmallScreenEveryWindowCanBeScrolledTo)
{
    settings.SetInt(QStringLiteral("Startup"), QStringLiteral("FormSize"), 1);
    settings.SetInt(QStringLiteral("Startup"), QStringLiteral("Width"), 800 * 15);
    settings.SetInt(QStringLiteral("Startup"), QStringLiteral("Height"), 560 * 15);
    LoadDemoStadium();
    window->resize(800, 560);
    QApplication::processEvents();
    QMdiArea* area = window->mdiArea();
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* v = area->verticalScrollBar();
    EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    for (QWidget* child : {static_cast<QWidget*>(window->raceCardWindow()), static_cast<QWidget*>(window->focusWindow()),
                           static_cast<QWidget*>(window->resultWindow())}) {
        const QRect r = ShownGeometry(*window, child);
        ASSERT_FALSE(r.isEmpty());
        // The scroll range reaches the window's far corner.
        EXPECT_LE(r.right() - area->viewport()->width() + 1, h->maximum() - h->value()) << r.right();
        EXPECT_LE(r.bottom() - area->viewport()->height() + 1, v->maximum() - v->value()) << r.bottom();
    }
    EXPECT_TRUE(h->isVisible() || v->isVisible());

    // "重ねて表示" brings them into a staircase from the top left corner.
    window->action(QStringLiteral("mnuCascade"))->trigger();
    QApplication::processEvents();
    QList<QPoint> corners;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (sub->isVisible())
            corners << sub->pos();
    ASSERT_EQ(corners.size(), 3);
    EXPECT_EQ(corners[0], QPoint(0, 0));
    EXPECT_LT(corners[0].y(), corners[1].y());
    EXPECT_LT(corners[1].y(), corners[2].y());
}
