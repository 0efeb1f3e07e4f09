/*
 * Shows the race result state: a heading with the picWave grid on top, the result and slit grids
 * side by side, the two haito grids, and a notice, all over a tiled ripple wallpaper. Each grid
 * view is fixed at the size of its surface's image. SlitBoats is a see-through child laid over the
 * slit view; it draws the start line and the six boat pictures at the positions the state gives.
 * DispData fills the state through the free ::DispData, and render then re-reads both texts and
 * repaints every view and the boat overlay.
 */
#include "gui/windows/mdiResultWindow.h"

#include "display/mdiResultState.h"
#include "display/resultdisp.h"
#include "gui/platform/boatpicture.h"
#include "gui/platform/qtsurface.h"
#include "gui/windows/gridview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

// The six boats of the slit, drawn over the slit grid at the places the state gives, with the
// start line on the pool's right edge.
class SlitBoats : public QWidget {
public:
    SlitBoats(mdiResultState& state, QWidget* parent) : QWidget(parent), state_(state)
    {
        // Mouse events pass through to the slit view below, and no background is painted, so the
        // grid stays visible around the boats.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        for (int f = 1; f <= 6; ++f)
            pictures_[f - 1] = BoatPicture(f, mdiResultState::kBoatWidth, mdiResultState::kBoatHeight);
        // The hull ends short of the picture's right edge; shift the pictures so that the bow
        // itself is where the timing puts it.
        bowShift_ = pictures_[0].width() - 1 - bowColumn(pictures_[0]);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const SlitPool& pool = state_.picPool;
        const cGrid& g = state_.grdSlit;
        QPainter p(this);
        // Only the rows of the courses: nothing spills into the title row.
        const int rowsTop = g.Top() + g.RowHeight(0);
        // The clip height runs from that row down to the grid's bottom.
        p.setClipRect(QRect(0, rowsTop, width(), g.Top() + g.Height() - rowsTop));
        // The start line's x is the pool's Left plus L(), and it is drawn dashed red over the
        // course rows only.
        const int lineX = pool.Left + pool.L();
        p.setPen(QPen(QColor(220, 0, 0), 1, Qt::DashLine));
        p.drawLine(lineX, rowsTop, lineX, g.Top() + g.Height());
        for (int f = 1; f <= 6; ++f) {
            // imgBoat is indexed by frame 1..6.
            const SlitBoat& b = state_.imgBoat[size_t(f)];
            if (b.Visible)
                p.drawImage(pool.Left + b.Left + bowShift_, pool.Top + b.Top, pictures_[f - 1]);
        }
    }

private:
    // The rightmost column of the picture that is mostly opaque.
    static int bowColumn(const QImage& picture)
    {
        // Columns are scanned right to left, returning the first one that has any pixel with alpha
        // above 128. Column 0 is never tested. If no column matches, the last column is returned,
        // which makes the shift zero.
        for (int x = picture.width() - 1; x > 0; --x)
            for (int y = 0; y < picture.height(); ++y)
                if (qAlpha(picture.pixel(x, y)) > 128)
                    return x;
        return picture.width() - 1;
    }

    mdiResultState& state_;
    QImage pictures_[6];
    int bowShift_ = 0;
};

namespace {

QtGridSurface& qtSurface(GridSurface& s)
{
    return static_cast<QtGridSurface&>(s);
}

// The window's wallpaper: a pale tile of water ripples.
QImage WallpaperTile()
{
    // A 96×48 tile with three wave rows at y = 8, 24 and 40; the middle row is shifted by 24
    // pixels. The width is two 48-pixel wavelengths, so the waves join up when the tile is
    // repeated.
    QImage tile(96, 48, QImage::Format_RGB32);
    tile.fill(QColor(226, 236, 246));
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(205, 220, 238), 1.5));
    for (int row = 0; row < 3; ++row) {
        const qreal y = 8 + row * 16;
        const qreal shift = (row % 2) * 24;
        QPainterPath wave;
        wave.moveTo(-48 + shift, y);
        // Four wavelengths from −48 + shift cover past both edges of the tile, so each line runs
        // unbroken across it. Each wavelength bends toward control points 4 pixels above and then
        // 4 pixels below the row.
        for (int k = 0; k < 4; ++k) {
            const qreal x = -48 + shift + k * 48;
            wave.quadTo(x + 12, y - 4, x + 24, y);
            wave.quadTo(x + 36, y + 4, x + 48, y);
        }
        p.drawPath(wave);
    }
    return tile;
}

GridView* fixedView(GridSurface& surface, cGrid* grid, QWidget* parent)
{
    auto* view = new GridView(qtSurface(surface), grid, parent);
    // The view takes the surface image's exact size, with no extra margin.
    view->setFixedSize(qtSurface(surface).image().size());
    return view;
}

} // namespace

mdiResultWindow::mdiResultWindow(const Engine& engine, mdiResultState& state, QWidget* parent)
    : QWidget(parent), engine_(engine), state_(state)
{
    setWindowTitle(mdiResultState::kCaption);
    mdiResultState& st = state_;
    if (!st.Loaded())
        st.Load();

    heading_ = new QLabel(this);
    QFont headingFont(MapFontFace(QString()));
    headingFont.setPointSize(13);
    headingFont.setBold(true);
    heading_->setFont(headingFont);
    heading_->setTextFormat(Qt::PlainText);
    heading_->setAutoFillBackground(true);
    heading_->setStyleSheet(QStringLiteral("QLabel { background: #FFFFFF; border: 1px solid #8C8C8C; padding: 3px 8px; }"));

    result_ = fixedView(st.picName(), &st.grdResult, this);
    slit_ = fixedView(st.picSlitte(), &st.grdSlit, this);
    // The overlay is a child of the slit view and covers its whole rect. Because the slit view has
    // a fixed size, setting this geometry once is enough.
    boats_ = new SlitBoats(st, slit_);
    boats_->setGeometry(slit_->rect());
    for (int i = 0; i < 2; ++i)
        haito_[i] = fixedView(st.picHaito(i), &st.grdHaito[size_t(i)], this);
    wave_ = fixedView(st.picWave(), &st.grdWave, this);

    // This is the starting text; render sets it again from the state.
    notice_ = new QLabel(st.lblNotice.Caption, this);
    QFont noticeFont(MapFontFace(QString()));
    noticeFont.setPointSize(10);
    notice_->setFont(noticeFont);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setStyleSheet(QStringLiteral("QLabel { color: #202020; }"));

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(heading_, 1);
    top->addWidget(wave_, 0, Qt::AlignVCenter);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(8);
    middle->addWidget(result_, 0, Qt::AlignTop);
    middle->addWidget(slit_, 0, Qt::AlignTop);
    middle->addStretch(1);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    bottom->addWidget(haito_[0], 0, Qt::AlignTop);
    bottom->addWidget(haito_[1], 0, Qt::AlignTop);
    bottom->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 8);
    layout->setSpacing(8);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addLayout(bottom);
    layout->addWidget(notice_);
    // The window takes exactly its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    render();
}

mdiResultWindow::~mdiResultWindow() = default;

void mdiResultWindow::DispData(int raceNo)
{
    ::DispData(engine_, state_, raceNo);
    render();
}

void mdiResultWindow::render()
{
    const mdiResultState& st = state_;
    // Leading and trailing whitespace of the title is removed before it is shown.
    heading_->setText(st.lblRaceTitle.Caption.trimmed());
    notice_->setText(st.lblNotice.Caption);
    for (GridView* v : {result_, slit_, haito_[0], haito_[1], wave_})
        v->update();
    boats_->update();
}

void mdiResultWindow::paintEvent(QPaintEvent*)
{
    // The wallpaper pixmap is made on the first paint and reused after that.
    if (wallpaper_.isNull())
        wallpaper_ = QPixmap::fromImage(WallpaperTile());
    QPainter p(this);
    // The tile covers the whole window, and the child views paint over it.
    p.drawTiledPixmap(rect(), wallpaper_);
}
