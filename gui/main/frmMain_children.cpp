// The main window's child windows: the race card, the bets window and the result window in
// the multi-document area, and the calls of the refresh that reach them.
#include "gui/main/frmMain.h"
#include "gui/main/racenetwork.h"

#include "app/appcontext.h"
#include "gui/windows/mdiFocusWindow.h"
#include "gui/windows/mdiMainWindow.h"
#include "gui/windows/mdiResultWindow.h"
#include "app/dayreportrun.h"
#include "common/errors.h"
#include "gui/platform/qtui.h"
#include "gui/windows/frmPrint.h"
#include "gui/windows/mdiComment.h"
#include "gui/windows/mdiSensyuList.h"

#include <QMdiArea>
#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>

namespace {

constexpr int kFocusGap = 1; // 15 twips between the race card and the bets window

} // namespace

QMdiSubWindow* frmMain::subWindowOf(QWidget* child) const
{
    if (!child || !mdiArea_)
        return nullptr;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
        if (sub->widget() == child)
            return sub;
    return nullptr;
}

QMdiSubWindow* frmMain::addChild(QWidget* child)
{
    child->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = mdiArea_->addSubWindow(child);
    sub->setWindowTitle(child->windowTitle());
    sub->setWindowIcon(windowIcon());
    sub->adjustSize();
    return sub;
}

void frmMain::PrepareRaceCard()
{
    // The race card's grids exist before the first refresh writes into them.
    if (!app_.windows.raceCard.Loaded())
        app_.windows.raceCard.Load(app_.display.DispStyle);
    if (mdiMain_)
        return;
    auto* w = new mdiMainWindow(app_.windows.raceCard, app_.engine, app_.display.DispStyle, mdiArea_);
    connect(w, &mdiMainWindow::hayamiRaceChosen, this, &frmMain::hayamiRaceChosen);
    connect(w, &mdiMainWindow::exhibitionTimeRequested, this, &frmMain::exhibitionTimeCommand);
    connect(w, &mdiMainWindow::courseEditorRequested, this, &frmMain::courseEditCommand);
    connect(w, &mdiMainWindow::networkPassDue, net_, &RaceNetwork::pass);
    mdiMain_ = w;
    QMdiSubWindow* sub = addChild(w);
    sub->move(0, 0);
}

void frmMain::ShowRaceCard()
{
    PrepareRaceCard();
    QMdiSubWindow* sub = subWindowOf(mdiMain_);
    if (!sub)
        return;
    mdiMain_->render();
    sub->adjustSize();
    sub->move(0, 0);
    sub->show();
    placeFocusWindow();
    placeResultWindow();
    // A result window beyond the visible part brings the scroll bars, which narrow the area:
    // the bets window goes against its right edge again.
    if (app_.display.FocusPos != 1)
        placeFocusWindow();
}

void frmMain::hayamiRaceChosen(int raceNo)
{
    model_.SelectRace(raceNo);
}

void frmMain::FocusWindowShown(bool visible)
{
    if (!visible) {
        if (QMdiSubWindow* sub = subWindowOf(mdiFocus_))
            sub->hide();
        return;
    }
    if (!mdiFocus_) {
        app_.windows.focus.EnsureGrids();
        mdiFocus_ = new mdiFocusWindow(app_.windows.focus, mdiArea_);
        addChild(mdiFocus_);
        placeFocusWindow();
    }
    // Shown again where it was (the user may have moved it).
    if (QMdiSubWindow* sub = subWindowOf(mdiFocus_))
        sub->show();
}

void frmMain::placeFocusWindow()
{
    QMdiSubWindow* sub = subWindowOf(mdiFocus_);
    if (!sub)
        return;
    mdiFocus_->render();
    sub->adjustSize();
    // Beside the race card, or against the right edge of the client area (less the vertical
    // scroll bar that a window reaching below the visible part brings).
    int right = mdiArea_->viewport()->width();
    if (!mdiArea_->verticalScrollBar()->isVisible()) {
        for (QMdiSubWindow* other : mdiArea_->subWindowList())
            if (other != sub && other->isVisible() && other->geometry().bottom() >= mdiArea_->viewport()->height()) {
                right -= mdiArea_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, mdiArea_->verticalScrollBar());
                break;
            }
    }
    int left = right - sub->width();
    if (app_.display.FocusPos == 1) {
        QMdiSubWindow* card = subWindowOf(mdiMain_);
        left = card ? card->width() + kFocusGap : 0;
    }
    sub->move(qMax(0, left), 0);
}

void frmMain::ShowResultWindow(int raceNo)
{
    const bool created = !mdiResult_;
    if (created) {
        mdiResult_ = new mdiResultWindow(app_.engine, app_.windows.result, mdiArea_);
        addChild(mdiResult_);
    }
    mdiResult_->DispData(raceNo);
    if (created)
        placeResultWindow();
    if (QMdiSubWindow* sub = subWindowOf(mdiResult_))
        sub->show();
}

void frmMain::placeResultWindow()
{
    QMdiSubWindow* sub = subWindowOf(mdiResult_);
    if (!sub)
        return;
    sub->adjustSize();
    // Beside the bets window, under it, under the race card or beside it: never over them
    // when the area allows (ResultWindowPlace).
    QVector<QPoint> candidates;
    QVector<QRect> others;
    QMdiSubWindow* focus = subWindowOf(mdiFocus_);
    QMdiSubWindow* card = subWindowOf(mdiMain_);
    if (focus && focus->isVisible()) {
        candidates << QPoint(focus->x() + focus->width() + kFocusGap, focus->y())
                   << QPoint(focus->x(), focus->y() + focus->height() + kFocusGap);
        others << focus->geometry();
    }
    if (card && card->isVisible()) {
        candidates << QPoint(card->x(), card->y() + card->height() + kFocusGap)
                   << QPoint(card->x() + card->width() + kFocusGap, card->y());
        others << card->geometry();
    }
    sub->move(ResultWindowPlace(mdiArea_->viewport()->rect(), sub->size(), others, candidates));
}

// The record windows open and close with their menu items; they stand at the top of the
// client area and follow the selected race.
void frmMain::recordWindowCommand(const QString& name)
{
    const bool records = name == QLatin1String("mnuRecords");
    QWidget* open = records ? static_cast<QWidget*>(mdiRecord_.data()) : mdiRecordByCourse_.data();
    if (open) {
        if (QMdiSubWindow* sub = subWindowOf(open))
            sub->close();
        return;
    }
    QWidget* child = nullptr;
    if (records) {
        mdiRecord_ = new mdiRecordWindow(app_.engine, app_.windows.record, mdiArea_);
        connect(mdiRecord_, &mdiRecordWindow::closed, this, [this] { model_.SetWindowOpen(QStringLiteral("mnuRecords"), false); });
        child = mdiRecord_;
    } else {
        mdiRecordByCourse_ = new mdiRecordByCourseWindow(app_.engine, app_.windows.recordByCourse, mdiArea_);
        connect(mdiRecordByCourse_, &mdiRecordByCourseWindow::closed, this,
                [this] { model_.SetWindowOpen(QStringLiteral("mnuRecordByCourse"), false); });
        child = mdiRecordByCourse_;
    }
    QMdiSubWindow* sub = addChild(child);
    sub->move(0, 0);
    model_.SetWindowOpen(name, true);
    if (model_.SelectedRaceNo() > 0)
        ShowCompanionWindows(model_.SelectedRaceNo());
    sub->show();
}

// The odds window opens and closes with its menu item; it stands at the top of the client area,
// at its right edge, and every full refresh fills it again.
void frmMain::oddsWindowCommand()
{
    if (mdiOdds_) {
        if (QMdiSubWindow* sub = subWindowOf(mdiOdds_))
            sub->close();
        return;
    }
    mdiOdds_ = new mdiOddsWindow(app_.engine, app_.windows.odds, mdiArea_);
    connect(mdiOdds_, &mdiOddsWindow::closed, this, [this] { model_.SetWindowOpen(QStringLiteral("mnuOdds"), false); });
    QMdiSubWindow* sub = addChild(mdiOdds_);
    sub->move(qMax(0, mdiArea_->viewport()->width() - sub->width()), 0);
    model_.SetWindowOpen(QStringLiteral("mnuOdds"), true);
    sub->show();
    if (model_.SelectedRaceNo() > 0) {
        try {
            mdiOdds_->OddsDisp(model_.SelectedRaceNo());
        } catch (const QvError& err) {
            ShowEngineError(app_.engine, err.description());
        }
    }
}

// The racer list, the per-stadium pages and the search; the last two may switch the stadium.
void frmMain::racerWindowCommand(const QString& name)
{
    const StadiumSwitch select = [this](int code) {
        model_.KyoteijyoCodeSelect(QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0')));
    };
    if (name == QLatin1String("mnuFind")) {
        frmFind dialog(app_.folder, ui_, select, this);
        if (runDialog)
            runDialog(dialog);
        else
            dialog.exec();
        return;
    }
    QPointer<QWidget>& slot = name == QLatin1String("mnuSensyuList") ? mdiSensyuList_ : mdiBangumi_;
    if (slot) {
        if (QMdiSubWindow* sub = subWindowOf(slot))
            sub->close();
    }
    QWidget* child = nullptr;
    if (name == QLatin1String("mnuSensyuList")) {
        child = new mdiSensyuList(app_.engine, mdiArea_);
    } else {
        auto* pages = new mdiBangumi(app_.folder, ui_, select, mdiArea_);
        connect(pages, &mdiBangumi::minimiseRequested, this, [this, pages] {
            if (QMdiSubWindow* sub = subWindowOf(pages))
                sub->showMinimized();
        });
        child = pages;
    }
    slot = child;
    const QSize size = child->size();
    QMdiSubWindow* sub = addChild(child);
    sub->resize(sub->size().expandedTo(size + QSize(8, 30)));
    sub->move(0, 0);
    sub->show();
}

// The day report: every race is selected in turn with the race list hidden, the bars disabled
// and the per-race windows hidden, then the selection and the windows come back.
void frmMain::printCommand()
{
    const int remembered = model_.SelectedRaceNo();
    QList<QWidget*> hidden;
    for (QWidget* w : {static_cast<QWidget*>(mdiMain_.data()), static_cast<QWidget*>(mdiFocus_.data()),
                       static_cast<QWidget*>(mdiRecord_.data()), static_cast<QWidget*>(mdiRecordByCourse_.data()),
                       static_cast<QWidget*>(mdiOdds_.data())})
        if (QMdiSubWindow* sub = subWindowOf(w); sub && sub->isVisible()) {
            sub->hide();
            hidden << sub;
        }
    cboRaceNo_->hide();
    for (QToolBar* bar : {tbSelectBar_, tbToolbar_, tbCommand_})
        bar->setEnabled(false);
    setStatusPanel(1, DayReport::kBusyText);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents();

    DayReport report;
    const bool complete = BuildDayReport(app_.engine, app_.windows, [this](int r) { model_.SelectRace(r); }, report);

    if (remembered > 0)
        model_.SelectRace(remembered);
    for (QWidget* sub : hidden)
        sub->show();
    cboRaceNo_->show();
    for (QToolBar* bar : {tbSelectBar_, tbToolbar_, tbCommand_})
        bar->setEnabled(true);
    setStatusPanel(1, QString());
    QApplication::restoreOverrideCursor();

    frmPrint dialog(report, complete, app_.folder.AppFilePath(QStringLiteral("Print")), app_.engine.Bangumi.Title(), ui_, this);
    dialog.setWindowIcon(windowIcon());
    if (runDialog)
        runDialog(dialog);
    else
        dialog.exec();
}

// The comments of the selected race; the window is closed by the next full refresh, so an open
// one always shows the selected race.
void frmMain::commentCommand()
{
    const int raceNo = model_.SelectedRaceNo();
    if (raceNo < 1)
        return;
    if (QMdiSubWindow* sub = subWindowOf(mdiComment_)) {
        mdiArea_->setActiveSubWindow(sub);
        return;
    }
    mdiComment_ = new mdiComment(app_.engine, app_.web, raceNo, commentFetch, mdiArea_);
    QMdiSubWindow* sub = addChild(mdiComment_);
    sub->move(0, 0);
    sub->show();
}

void frmMain::CloseCommentWindow()
{
    if (QMdiSubWindow* sub = subWindowOf(mdiComment_))
        sub->close();
    // The close deletes it later; its fetcher stops then. Answers arriving before that are
    // dropped when another race is selected.
    mdiComment_ = nullptr;
}

void frmMain::ShowCompanionWindows(int raceNo)
{
    if (mdiRecord_)
        mdiRecord_->RecordDisp(raceNo);
    if (mdiRecordByCourse_)
        mdiRecordByCourse_->RecordByCourseDisp(raceNo);
    if (mdiOdds_) {
        // Shown again unless the day report hid it; an error goes to the refresh.
        QMdiSubWindow* sub = subWindowOf(mdiOdds_);
        if (sub && !sub->isVisible() && !app_.engine.st.ReportInProgress)
            sub->show();
        mdiOdds_->OddsDisp(raceNo);
    }
}

void frmMain::RaceRefreshed()
{
    renderChildren();
}

void frmMain::renderChildren()
{
    if (mdiMain_) {
        mdiMain_->render();
        // A race whose title and verdict need more room than the last one widens the race
        // card rather than cut them; the bets and result windows beside it move along.
        QMdiSubWindow* card = subWindowOf(mdiMain_);
        const int missing = mdiMain_->minimumSizeHint().width() - mdiMain_->width();
        if (card && missing > 0) {
            card->resize(card->width() + missing, card->height());
            QMdiSubWindow* focus = subWindowOf(mdiFocus_);
            if (focus && focus->isVisible() && focus->geometry().intersects(card->geometry()))
                placeFocusWindow();
            QMdiSubWindow* result = subWindowOf(mdiResult_);
            if (result && result->isVisible()
                && (result->geometry().intersects(card->geometry())
                    || (focus && focus->isVisible() && result->geometry().intersects(focus->geometry()))))
                placeResultWindow();
        }
    }
    if (mdiFocus_)
        mdiFocus_->render();
}

void frmMain::CloseRaceWindows(bool bangumiList)
{
    // Every window of the stadium's day; the per-stadium racer list only when the stadium goes.
    QList<QWidget*> windows{mdiMain_.data(),           mdiFocus_.data(),         mdiResult_.data(),
                            mdiOdds_.data(),           mdiRecord_.data(),        mdiRecordByCourse_.data(),
                            mdiSensyuList_.data(),     mdiKyoteijyoData_.data(), mdiComment_.data()};
    if (bangumiList)
        windows << mdiBangumi_.data();
    for (QWidget* w : windows) {
        if (QMdiSubWindow* sub = subWindowOf(w))
            sub->close();
    }
    // Closed windows are deleted later; the next stadium gets new ones.
    mdiSensyuList_ = nullptr;
    if (bangumiList)
        mdiBangumi_ = nullptr;
    mdiMain_ = nullptr;
    mdiFocus_ = nullptr;
    mdiResult_ = nullptr;
    mdiOdds_ = nullptr;
    mdiRecord_ = nullptr;
    mdiRecordByCourse_ = nullptr;
    mdiKyoteijyoData_ = nullptr;
    mdiComment_ = nullptr;
}

void frmMain::DropDownStadiumMenu()
{
    QMenu* select = menus_.value(int(MainMenu::Select));
    if (select && isVisible() && select->menuAction()->isEnabled())
        menuBar()->setActiveAction(select->menuAction());
}

void frmMain::CloseStadiumMenu()
{
    QMenu* select = menus_.value(int(MainMenu::Select));
    if (select && select->isVisible())
        select->hide();
}
