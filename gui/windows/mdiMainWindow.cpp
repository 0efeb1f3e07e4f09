/*
 * Builds the race card window around a mdiMainState held by reference, loading the state first
 * when it is not loaded yet. The window holds three grid views, the start diagram, the user bets
 * panel, a header and four status panels. Everything shown comes from the state: render copies
 * label states onto labels and asks every picture to repaint. render runs once during construction
 * and again after each timer tick. On each tick, RaceTimerTick updates the state for the engine's
 * selected race, and networkPassDue is emitted when it reports the countdown done. Clicks on the
 * race card grid and on the diagram are passed on only as signals.
 */
#include "gui/windows/mdiMainWindow.h"

#include "app/racecardtips.h"
#include "display/mdiMainState.h"
#include "engine/engine.h"
#include "display/racecarddisp.h"
#include "display/racetimer.h"
#include "gui/platform/qtsurface.h"
#include "gui/windows/gridview.h"
#include "gui/windows/mdiMainDiagram.h"
#include "gui/windows/mdiMainPanels.h"

#include <algorithm>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Margin in pixels around each grid inside its picture. It is used both to fit the views and to
// work out the crop of the race card picture.
constexpr int kGridMargin = 4;

QFont gothic(int pointSize, bool bold = false, bool proportional = false)
{
    QFont f(proportional ? QStringLiteral("IPAPGothic") : QStringLiteral("IPAGothic"));
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

QtGridSurface& qtSurface(GridSurface& s)
{
    // This is a static_cast, so every surface passed here must really be a QtGridSurface.
    return static_cast<QtGridSurface&>(s);
}

// A grid view sized to its grid and kept at that size.
GridView* makeGridView(GridSurface& surface, cGrid& grid, QWidget* parent)
{
    auto* v = new GridView(qtSurface(surface), &grid, parent);
    v->fitToGrid(kGridMargin);
    // The fixed policy stops layouts from resizing the view away from its fitted size.
    v->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return v;
}

// The race card grid sits lower in its picture than the others; the window shows the picture
// from just above the grid, so the grids line up under the title.
QWidget* cropTop(GridView* view, int crop, QWidget* parent)
{
    // A negative crop is clamped to zero, so the frame is never taller than the picture.
    crop = qMax(0, crop);
    auto* frame = new QWidget(parent);
    const QSize size = view->sizeHint();
    view->setParent(frame);
    // The view is moved up by the crop inside a frame that is that much shorter, so the frame cuts
    // off the top rows. Example: with a grid Top of 30, the crop is 30 − 4 = 26, and a 300-pixel
    // view shows from its row 26 in a 274-pixel frame.
    view->setGeometry(0, -crop, size.width(), size.height());
    frame->setFixedSize(size.width(), size.height() - crop);
    return frame;
}

QLabel* statusPanel(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setFont(gothic(10, false, true));
    l->setContentsMargins(4, 0, 4, 0);
    return l;
}

} // namespace

mdiMainWindow::mdiMainWindow(mdiMainState& state, const Engine& engine, int dispStyle, QWidget* parent)
    : QWidget(parent), state_(state), engine_(engine)
{
    mdiMainState& s = state_;
    setWindowTitle(mdiMainState::kCaption);
    // Load must come before the layout below, because the grid sizes and the course picture are
    // read from the loaded state.
    if (!s.Loaded())
        s.Load(dispStyle); // the grids are set up when the window loads

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* body = new QWidget(this);
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(6, 6, 6, 6);
    col->setSpacing(4);
    buildHeader(col);

    // The course grid is centred in its own picture: make the picture fit the grid first.
    cGrid& course = s.flexCourse;
    // The course picture is sized to the grid plus a margin on each side and one extra pixel, and
    // then MoveCenter places the grid in it. This runs before the course view is created and
    // fitted, which depends on that size.
    qtSurface(s.picCourse()).SetScaleSize(course.Width() + 2 * kGridMargin + 1, course.Height() + 2 * kGridMargin + 1);
    course.MoveCenter();

    picMain_ = makeGridView(s.picMain(), s.flexBangumi, body);
    picSensyu_ = makeGridView(s.picSensyu(), s.flexSensyu, body);
    picCourse_ = makeGridView(s.picCourse(), s.flexCourse, body);
    // Each table's header tooltips come from the race card tips for that table and column.
    picMain_->headerTip = [](int col) { return RaceCardColumnTip(RaceCardTable::RaceCard, col); };
    picSensyu_->headerTip = [](int col) { return RaceCardColumnTip(RaceCardTable::Racers, col); };
    picCourse_->headerTip = [](int col) { return RaceCardColumnTip(RaceCardTable::Courses, col); };
    picMain_->setToolTip(QStringLiteral("展示ﾀｲﾑ: クリックで入力 / 早見: クリックでそのレースへ"));
    // The crop is the gap above the grid minus the margin, so the race card is shown from
    // kGridMargin pixels above its grid, like the other views.
    col->addWidget(cropTop(picMain_, s.flexBangumi.Top() - kGridMargin, body));
    col->addWidget(picSensyu_);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    bottom->addWidget(picCourse_, 0, Qt::AlignTop);
    picPool_ = new StartDiagramView(s.picPool, body);
    bottom->addWidget(picPool_, 0, Qt::AlignTop);
    picFunaken_ = new UserBetsPanel(body);
    bottom->addWidget(picFunaken_, 0, Qt::AlignTop);
    bottom->addStretch(1);
    col->addLayout(bottom);
    col->addStretch(1);
    outer->addWidget(body, 1);

    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    // Panels use indices 1..4, so slot 0 of sbStatusBar_ stays null; the accessor maps any
    // out-of-range panel to 1. The first panel gets stretch 3 and the others stretch 2.
    for (int p = 1; p <= 4; ++p) {
        sbStatusBar_[size_t(p)] = statusPanel(bar);
        bar->addWidget(sbStatusBar_[size_t(p)], p == 1 ? 3 : 2);
    }
    outer->addWidget(bar);

    connect(picMain_, &GridView::cellClicked, this, &mdiMainWindow::onRaceCardClicked);
    connect(picPool_, &StartDiagramView::clicked, this, &mdiMainWindow::courseEditorRequested);

    timTimer_ = new QTimer(this);
    timTimer_->setInterval(kRaceTimerIntervalMs);
    connect(timTimer_, &QTimer::timeout, this, &mdiMainWindow::timerTick);
    // Timeouts arrive only through the event loop, so the render below always runs before the
    // first tick.
    timTimer_->start();

    // Rendering before the resize fills the labels, so sizeHint accounts for their text.
    render();
    resize(sizeHint());
}

mdiMainWindow::~mdiMainWindow() = default;

void mdiMainWindow::buildHeader(QVBoxLayout* col)
{
    auto* head = new QHBoxLayout;
    head->setSpacing(12);

    lblRaceNoTitle_ = new QLabel(this);
    lblRaceNoTitle_->setFont(gothic(15, true, true));
    lblRaceNoTitle_->setMinimumWidth(300);
    head->addWidget(lblRaceNoTitle_, 0, Qt::AlignVCenter);

    lblTanpyo_ = new QLabel(this);
    lblTanpyo_->setFont(gothic(13, true, true));
    lblTanpyo_->setFrameShape(QFrame::StyledPanel); // the verdict apart from the title text
    lblTanpyo_->setContentsMargins(8, 2, 8, 2);
    head->addWidget(lblTanpyo_, 0, Qt::AlignVCenter);
    head->addStretch(1);

    auto* closing = new QFrame(this);
    closing->setFrameShape(QFrame::StyledPanel);
    auto* cl = new QHBoxLayout(closing);
    cl->setContentsMargins(8, 2, 8, 2);
    cl->setSpacing(8);
    lblClosingHour_[0] = new QLabel(closing);
    lblClosingHour_[0]->setFont(gothic(10, false, true));
    lblClosingHour_[1] = new QLabel(closing);
    lblClosingHour_[1]->setFont(gothic(15, true));
    cl->addWidget(lblClosingHour_[0], 0, Qt::AlignVCenter);
    cl->addWidget(lblClosingHour_[1], 0, Qt::AlignVCenter);
    head->addWidget(closing, 0, Qt::AlignVCenter);
    col->addLayout(head);
}

void mdiMainWindow::render()
{
    mdiMainState& s = state_;
    ApplyLabel(*lblRaceNoTitle_, s.lblRaceNoTitle);
    // ApplyLabel always turns background filling on. The header labels switch it off again so they
    // show the window behind them.
    lblRaceNoTitle_->setAutoFillBackground(false); // the title sits on the window
    ApplyLabel(*lblClosingHour_[0], s.lblClosingHour[0]);
    ApplyLabel(*lblClosingHour_[1], s.lblClosingHour[1]);
    for (QLabel* l : lblClosingHour_)
        l->setAutoFillBackground(false);
    ApplyLabel(*lblTanpyo_, s.lblTanpyo);
    lblTanpyo_->setAutoFillBackground(false);
    // The verdict box is also hidden when its caption is empty, so an empty framed box never
    // appears.
    lblTanpyo_->setVisible(s.lblTanpyo.Visible && !s.lblTanpyo.Caption.isEmpty());
    // A long race title must not squeeze the closing time (or itself) out of sight: the window
    // widens instead.
    for (QLabel* l : {lblRaceNoTitle_, lblClosingHour_[0], lblClosingHour_[1], lblTanpyo_})
        l->setMinimumWidth(std::max(l == lblRaceNoTitle_ ? 300 : 0, l->sizeHint().width()));

    picFunaken_->render(s.lblFunakenTitle, s.userBets);
    picFunaken_->setVisible(s.picFunakenVisible);

    // Only panels whose text changed are rewritten, because this runs on every tick.
    for (int p = 1; p <= 4; ++p)
        if (sbStatusBar_[size_t(p)]->text() != s.sbStatusBar[size_t(p)])
            sbStatusBar_[size_t(p)]->setText(s.sbStatusBar[size_t(p)]);

    // The grid views and the diagram draw straight from the state when painted, so a repaint
    // request is all they need.
    picMain_->update();
    picSensyu_->update();
    picCourse_->update();
    picPool_->update();
}

void mdiMainWindow::timerTick()
{
    // The tick works on the engine's selected race and returns whether the network pass is due.
    // The render comes before the signal, so the window already shows the new state when listeners
    // react.
    const bool due = RaceTimerTick(engine_, state_, engine_.SelectedRaceNo);
    render();
    if (due)
        Q_EMIT networkPassDue();
}

void mdiMainWindow::onRaceCardClicked(int col, int row, const QString& value)
{
    if (row < 0)
        return; // below the grid
    // Exhibition columns are checked before race numbers. A click that matches neither and gives
    // no positive race number does nothing.
    if (RaceCardClickOpensExhibition(col)) {
        Q_EMIT exhibitionTimeRequested();
        return;
    }
    if (const int raceNo = RaceCardClickRaceNo(col, value); raceNo > 0)
        Q_EMIT hayamiRaceChosen(raceNo);
}
