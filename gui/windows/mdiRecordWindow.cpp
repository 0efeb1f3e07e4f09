/*
 * Two windows over record states: one grid view for the meeting records, and six boxed views, one
 * per boat, for the records by entry course. Each window loads its state on construction if
 * needed. Each fills the state through the matching free Disp function and then repaints its
 * views. On close it unloads the state, emits closed and is deleted.
 */
#include "gui/windows/mdiRecordWindow.h"

#include "display/mdiRecordState.h"
#include "display/recorddisp.h"
#include "engine/engine.h"
#include "gui/platform/qtsurface.h"
#include "gui/windows/gridview.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

GridView* fittedView(GridSurface& surface, cGrid* grid, QWidget* parent)
{
    // The static_cast requires the surface to be a QtGridSurface. The view is fitted with a
    // 2-pixel margin and then fixed at that size.
    auto* view = new GridView(static_cast<QtGridSurface&>(surface), grid, parent);
    view->fitToGrid(2);
    view->setFixedSize(view->sizeHint());
    return view;
}

} // namespace

mdiRecordWindow::mdiRecordWindow(const Engine& engine, mdiRecordState& state, QWidget* parent)
    : QWidget(parent), engine_(engine), state_(state)
{
    setWindowTitle(mdiRecordState::kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    if (!state_.Loaded())
        state_.Load();
    view_ = fittedView(state_.picRecords(), &state_.grdRecord, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(view_);
    // The window takes exactly the size of its layout and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

mdiRecordWindow::~mdiRecordWindow() = default;

void mdiRecordWindow::RecordDisp(int raceNo)
{
    ::RecordDisp(engine_, state_, raceNo);
    // The free function writes into the state and the view draws from it, so a repaint is all that
    // is needed.
    view_->update();
}

void mdiRecordWindow::closeEvent(QCloseEvent* event)
{
    state_.Unload();
    QWidget::closeEvent(event);
    Q_EMIT closed();
}

mdiRecordByCourseWindow::mdiRecordByCourseWindow(const Engine& engine, mdiRecordByCourseState& state, QWidget* parent)
    : QWidget(parent), engine_(engine), state_(state)
{
    setWindowTitle(mdiRecordByCourseState::kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    if (!state_.Loaded())
        state_.Load();
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    for (int i = 0; i < 6; ++i) {
        // Box titles use 1-based boat numbers, while object names use the 0-based index.
        frames_[i] = new QGroupBox(QStringLiteral("%1号艇").arg(i + 1), this);
        frames_[i]->setObjectName(QStringLiteral("fraRecordByCourse%1").arg(i));
        // Each view is a child of its box, so the box's own layout places it.
        views_[i] = fittedView(state_.picRecordByCourse(i), &state_.grdCourse[size_t(i)], frames_[i]);
        auto* inner = new QVBoxLayout(frames_[i]);
        inner->setContentsMargins(4, 4, 4, 4);
        inner->addWidget(views_[i]);
        // i / 3 and i % 3 put boats 1..3 in the first row and boats 4..6 in the second.
        layout->addWidget(frames_[i], i / 3, i % 3);
    }
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

mdiRecordByCourseWindow::~mdiRecordByCourseWindow() = default;

void mdiRecordByCourseWindow::RecordByCourseDisp(int raceNo)
{
    ::RecordByCourseDisp(engine_, state_, raceNo);
    for (GridView* v : views_)
        v->update();
}

void mdiRecordByCourseWindow::closeEvent(QCloseEvent* event)
{
    // As in the other window, the state is unloaded before closed is emitted.
    state_.Unload();
    QWidget::closeEvent(event);
    Q_EMIT closed();
}
