/*
 * Draws the start-timing diagram from a StartDiagram that the view holds by reference, so the
 * diagram must outlive the view, and each repaint shows its current contents. toPixel maps diagram
 * coordinates (hundredths of a second across, course units down) to pixels by scaling to the
 * widget's actual size, while sizeHint fixes that size from two pixel constants. paintEvent draws
 * the water, then, only when the diagram is visible, the course numbers, lines, texts, boats and
 * entry-fixed marker in that order, so later items cover earlier ones. Boat pictures are cached
 * per frame and rebuilt only when their drawn size changes.
 */
#include "gui/windows/mdiMainDiagram.h"

#include "gui/platform/boatpicture.h"
#include "display/mdiMainState.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Pixel scale used by sizeHint: 5 pixels per hundredth across and 34 pixels per course unit down.
constexpr int kPixelsPerHundredth = 5;
constexpr int kPixelsPerCourse = 34;
const QColor kWater(214, 234, 248);
const QColor kLineColor(40, 60, 90);
const QColor kCourseLabelColor(120, 150, 180);

} // namespace

StartDiagramView::StartDiagramView(const StartDiagram& diagram, QWidget* parent)
    : QWidget(parent), diagram_(diagram)
{
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("クリックで進入コースを編集"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize StartDiagramView::sizeHint() const
{
    // With x from -60 to 5 and y from 0 to 7.2, this gives 65 × 5 = 325 pixels wide and 7.2 × 34 =
    // 244.8, truncated to 244 pixels high.
    return QSize(int((kMaxX - kMinX) * kPixelsPerHundredth), int((kMaxY - kMinY) * kPixelsPerCourse));
}

QPointF StartDiagramView::toPixel(double x, double y) const
{
    // The scaling is linear against the current width and height. For example, at width 325, x = 0
    // maps to (0 + 60) × 325 / 65 = 300.
    return QPointF((x - kMinX) * width() / (kMaxX - kMinX), (y - kMinY) * height() / (kMaxY - kMinY));
}

QRectF StartDiagramView::boatRect(int frame) const
{
    // Frames outside 1..6 and a hidden diagram give an empty rect, which paintEvent skips.
    if (frame < 1 || frame > 6 || !diagram_.Visible)
        return QRectF();
    // imgBoat is indexed by the frame number itself, so slot 0 is not read here.
    const StartDiagram::Boat& b = diagram_.imgBoat[size_t(frame)];
    if (!b.Visible)
        return QRectF();
    const QPointF topLeft = toPixel(b.Left, b.Top);
    const QPointF bottomRight = toPixel(b.Left + StartDiagram::ImageWidth, b.Top + kBoatHeight);
    // toAlignedRect rounds outward to whole pixels. This keeps the boat size integral and the same
    // from paint to paint, so the cache in boatImage is not rebuilt each time.
    return QRectF(topLeft, bottomRight).toAlignedRect();
}

const QImage& StartDiagramView::boatImage(int frame, const QSize& size) const
{
    // boats_ is mutable so that this const method can fill the cache; the slot index equals the
    // frame number.
    QImage& img = boats_[size_t(frame)];
    // A new picture is made only when the size differs, as on the first paint (a null image) or
    // after the widget's size changes.
    if (img.size() != size)
        img = BoatPicture(frame, size.width(), size.height());
    return img;
}

void StartDiagramView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The background and border are painted even when the diagram is hidden, so the widget shows
    // plain water instead of old content.
    p.fillRect(rect(), kWater);
    p.setPen(QPen(QColor(150, 170, 190), 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!diagram_.Visible)
        return;

    QFont small(QStringLiteral("IPAGothic"));
    small.setPixelSize(12);
    p.setFont(small);
    const QFontMetrics fm(small);

    // Course numbers down the left edge, for orientation.
    p.setPen(kCourseLabelColor);
    for (int c = 1; c <= 6; ++c) {
        // Each label sits at the vertical middle of its boat: course c at c + 0.5 + 0.25, so
        // course 1 is drawn at y = 1.75.
        const QPointF at = toPixel(kMinX, c + 0.5 + kBoatHeight / 2);
        p.drawText(QPointF(at.x() + 4, at.y() + fm.ascent() / 2.0 - 1), QString::number(c));
    }

    for (const StartDiagram::Line& line : diagram_.lines) {
        QPen pen(kLineColor, line.dotted ? 1 : 2);
        if (line.dotted)
            pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        // Lines that reach the picture's bottom edge run to the widget's.
        const double y2 = line.y2 >= StartDiagram::Bottom ? kMaxY : line.y2;
        p.drawLine(toPixel(line.x, line.y1), toPixel(line.x, y2));
    }
    p.setPen(kLineColor);
    for (const StartDiagram::Text& t : diagram_.texts) {
        // The text's top left corner sits at the point, as on a picture box; centred on the
        // line it names, which is two hundredths to its right.
        const QPointF at = toPixel(t.x + 2, t.y);
        const double w = fm.horizontalAdvance(t.text);
        p.drawText(QPointF(at.x() - w / 2, at.y() + fm.ascent()), t.text);
    }

    for (int f = 1; f <= 6; ++f) {
        // The rect is already aligned, so toRect keeps its integer size for the lookup in the
        // cache.
        const QRect r = boatRect(f).toRect();
        if (r.isEmpty())
            continue;
        p.drawImage(r.topLeft(), boatImage(f, r.size()));
    }

    // The marker box is drawn last, in the top left corner, so it stays above the lines and boats.
    if (diagram_.shpSinnyuKotei) {
        const QString text = QStringLiteral("進入固定");
        const QRectF box(4, 4, fm.horizontalAdvance(text) + 10, fm.height() + 4);
        // Antialiasing is switched on only here, after everything else is drawn, so it affects
        // only the rounded box and its text.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(200, 0, 0), 1.5));
        p.setBrush(QColor(255, 240, 240));
        p.drawRoundedRect(box, 3, 3);
        p.setPen(QColor(200, 0, 0));
        p.drawText(box, Qt::AlignCenter, text);
    }
}

void StartDiagramView::mouseReleaseEvent(QMouseEvent* e)
{
    // Both the button and the position are checked, so a press that is dragged outside the widget
    // and released there is not a click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT clicked();
}
