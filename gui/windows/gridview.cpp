/*
 * Shows one grid surface's retained image in a widget. Mouse moves go to the cGrid, and releases
 * become clicked and cellClicked signals using the grid's hit tests. Tooltips come from headerTip
 * for the header row. The surface's changed callback, installed here and cleared on destruction,
 * triggers a relayout and a repaint.
 */
#include "gui/windows/gridview.h"

#include "gui/platform/qtsurface.h"
#include "display/cGrid.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QPainter>

GridView::GridView(QtGridSurface& surface, cGrid* grid, QWidget* parent)
    : QWidget(parent), surface_(surface), grid_(grid)
{
    setMouseTracking(true);
    // The surface calls this whenever its image changes; the destructor resets it so that no call
    // reaches a deleted view.
    surface_.changed = [this] {
        updateGeometry();
        update();
    };
}

GridView::~GridView()
{
    surface_.changed = nullptr;
}

QSize GridView::sizeHint() const
{
    return surface_.image().size();
}

void GridView::fitToGrid(int margin)
{
    if (!grid_)
        return;
    // For example, a grid at left 10 that is 300 wide, with the default margin 8, needs 318
    // pixels.
    const int w = grid_->Left() + grid_->Width() + margin;
    const int h = grid_->Top() + grid_->Height() + margin;
    surface_.SetScaleSize(w, h);
    setMinimumSize(w, h);
    grid_->Refresh(true);
}

QString GridView::toolTipAt(QPoint pos) const
{
    if (!grid_ || !headerTip)
        return {};
    const int col = grid_->ClickCol(float(pos.x()));
    const int row = grid_->ClickRow(float(pos.y()));
    // Only row 0 has tips. Any other row, or a column of -1, gives an empty tip, which hides the
    // tooltip.
    return col >= 0 && row == 0 ? headerTip(col) : QString();
}

bool GridView::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QString tip = toolTipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        // Tooltip events are always consumed here.
        return true;
    }
    return QWidget::event(e);
}

void GridView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(surface_.BackColor()));
    if (surface_.visible())
        p.drawImage(0, 0, surface_.image());
}

void GridView::mouseMoveEvent(QMouseEvent* e)
{
    if (grid_) {
        grid_->MouseMove(float(e->position().x()), float(e->position().y()));
        update();
    }
}

void GridView::mouseReleaseEvent(QMouseEvent* e)
{
    Q_EMIT clicked(e->position().toPoint());
    // clicked is emitted for every button; cellClicked only for the left one, and only when there
    // is a grid.
    if (!grid_ || e->button() != Qt::LeftButton)
        return;
    const float x = float(e->position().x()), y = float(e->position().y());
    Q_EMIT cellClicked(grid_->ClickCol(x), grid_->ClickRow(y), grid_->ClickValue(x, y));
}

void GridView::resizeEvent(QResizeEvent*)
{
    update();
}
