/*
 * Shows the forecast odds state as a caption label above six grid views in two rows of three. The
 * constructor loads the state if needed, and closing the window unloads it. OddsDisp hands the
 * work to the free ::OddsDisp, which writes into the state; the window then only re-reads the
 * caption and repaints its views. The window deletes itself once closed.
 */
#include "gui/windows/mdiOddsWindow.h"

#include "display/oddsdisp.h"
#include "engine/engine.h"
#include "gui/platform/qtsurface.h"
#include "gui/windows/gridview.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

mdiOddsWindow::mdiOddsWindow(Engine& engine, mdiOddsState& state, QWidget* parent)
    : QWidget(parent), engine_(engine), state_(state)
{
    setObjectName(QStringLiteral("mdiOdds"));
    setWindowTitle(mdiOddsState::kCaption);
    // Closing the window deletes it, so holders of its pointer should drop it when closed is
    // emitted.
    setAttribute(Qt::WA_DeleteOnClose);
    if (!state_.Loaded())
        state_.Load();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(mdiOddsState::kBackColor));
    pal.setColor(QPalette::WindowText, ToQColor(state_.lblRaceNo.ForeColor));
    setPalette(pal);
    setAutoFillBackground(true);

    lblRaceNo_ = new QLabel(this);
    lblRaceNo_->setObjectName(QStringLiteral("lblRaceNo"));
    QFont font(MapFontFace(QStringLiteral("ＭＳ ゴシック")));
    font.setPointSize(12);
    lblRaceNo_->setFont(font);

    // Two rows of three tables, first boats 1..3 above 4..6.
    auto* tables = new QGridLayout;
    tables->setSpacing(8);
    for (int i = 0; i < 6; ++i) {
        // View i draws grid i on surface i of the state; the static_cast requires those surfaces
        // to be QtGridSurface objects.
        views_[i] = new GridView(static_cast<QtGridSurface&>(state_.picOdds(i)), &state_.grdOdds[size_t(i)], this);
        views_[i]->setObjectName(QStringLiteral("picOdds%1").arg(i));
        views_[i]->fitToGrid(1);
        views_[i]->setFixedSize(views_[i]->sizeHint());
        tables->addWidget(views_[i], i / 3, i % 3);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(lblRaceNo_);
    layout->addLayout(tables);
    // With this constraint the window takes exactly its layout's size hint and cannot be resized
    // by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    render();
}

mdiOddsWindow::~mdiOddsWindow() = default;

void mdiOddsWindow::OddsDisp(int raceNo)
{
    // Whatever was written before a failure is shown.
    struct Render {
        mdiOddsWindow* w;
        ~Render() { w->render(); }
    } render{this};
    ::OddsDisp(engine_, state_, raceNo);
}

void mdiOddsWindow::render()
{
    lblRaceNo_->setText(state_.lblRaceNo.Caption);
    for (GridView* v : views_)
        v->update();
}

void mdiOddsWindow::closeEvent(QCloseEvent* event)
{
    // The state is unloaded before the close is handled and signalled, so listeners to closed find
    // the grids already released.
    state_.Unload();
    QWidget::closeEvent(event);
    Q_EMIT closed();
}
