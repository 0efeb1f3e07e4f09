/*
 * Shows one racecourse's results by entry course from mdiKyoteijyoDataState: the course grid
 * through a GridView, the venue name, a text, a clickable address and, when the state has a map
 * address, a map picture fetched in the background. HyperlinkLabel gives the address its look:
 * black at rest, blue and underlined under the mouse, and red while pressed. A release after a
 * press calls open with the label text. Closing stops the fetcher and unloads the state before
 * emitting closed.
 */
#include "gui/windows/mdiKyoteijyoData.h"

#include "gui/platform/qtsurface.h"
#include "gui/windows/gridview.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// 0xFF0000 and 0x0000FF of the colour values: blue and red.
const QColor kLinkBlue(0, 0, 255);
const QColor kLinkRed(255, 0, 0);
} // namespace

// While the link is highlighted, the hover timer polls the cursor every 100 ms and restores black
// once the cursor is outside and the label is no longer under the mouse.
HyperlinkLabel::HyperlinkLabel(QWidget* parent) : QLabel(parent), hover_(new QTimer(this))
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setLook(Qt::black, false);
    hover_->setInterval(100);
    connect(hover_, &QTimer::timeout, this, [this] {
        // The mouse has left the link: back to black.
        if (!rect().contains(mapFromGlobal(QCursor::pos())) && !underMouse()) {
            setLook(Qt::black, false);
            hover_->stop();
        }
    });
}

void HyperlinkLabel::setLook(const QColor& color, bool underline)
{
    color_ = color;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
    QFont f = font();
    f.setUnderline(underline);
    setFont(f);
}

void HyperlinkLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    // Only a black link reacts, so re-entering while it is blue or red neither restyles it nor
    // restarts the timer.
    if (color_ == QColor(Qt::black)) {
        setLook(kLinkBlue, true);
        hover_->start();
    }
}

void HyperlinkLabel::mousePressEvent(QMouseEvent* event)
{
    // Only a blue link turns red, and only a red one opens on release, so a release without a
    // press on the link does nothing.
    if (color_ == kLinkBlue)
        setLook(kLinkRed, true);
    QLabel::mousePressEvent(event);
}

void HyperlinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (color_ != kLinkRed)
        return;
    setLook(kLinkBlue, true);
    // open is skipped when it is unset or the text is empty.
    if (open && !text().isEmpty())
        open(text());
}

mdiKyoteijyoData::mdiKyoteijyoData(const std::array<std::array<float, 4>, 7>& kdataCourse, const QString& kdataPath,
                                   int code, std::function<void(const QString&)> openAddress, QWidget* parent)
    : QWidget(parent), state_(QtSurfaceFactory())
{
    setWindowTitle(mdiKyoteijyoDataState::kCaption);
    setObjectName(QStringLiteral("mdiKyoteijyoData"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Load runs before the view is built, because the view takes the state's surface and grid.
    state_.Load(kdataCourse, kdataPath, code);

    view_ = new GridView(static_cast<QtGridSurface&>(state_.picCourseData()), &state_.grdCourseData, this);
    view_->setObjectName(QStringLiteral("picCourseData"));
    // The view is fitted with a 2-pixel margin and then fixed at that size.
    view_->fitToGrid(2);
    view_->setFixedSize(view_->sizeHint());

    QFont big = font();
    big.setPointSize(14);
    big.setBold(true);
    lblJyoName_ = new QLabel(state_.lblJyoName, this);
    lblJyoName_->setObjectName(QStringLiteral("lblJyoName"));
    lblJyoName_->setFont(big);
    auto* caption = new QLabel(QStringLiteral("進入コース別成績状況"), this);
    lblText_ = new QLabel(state_.lblText.trimmed(), this);
    lblText_->setObjectName(QStringLiteral("lblText"));
    lblText_->setTextFormat(Qt::PlainText);
    lblHyperlink_ = new HyperlinkLabel(this);
    lblHyperlink_->setObjectName(QStringLiteral("lblHyperlink"));
    lblHyperlink_->setText(state_.lblHyperlink);
    lblHyperlink_->open = std::move(openAddress);
    webMap_ = new QLabel(this);
    webMap_->setObjectName(QStringLiteral("webMap"));
    webMap_->setAlignment(Qt::AlignCenter);

    auto* link = new QHBoxLayout;
    link->addWidget(new QLabel(QStringLiteral("URL："), this));
    link->addWidget(lblHyperlink_);
    link->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(lblJyoName_);
    left->addWidget(caption);
    left->addWidget(view_);
    left->addSpacing(6);
    left->addWidget(lblText_);
    left->addLayout(link);
    left->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(left);
    layout->addWidget(webMap_, 0, Qt::AlignTop);

    // The map is a picture on the race-information site: fetched off this thread.
    webMap_->hide();
    // With no map address no fetcher exists, and the map label stays hidden.
    if (!state_.mapAddress.isEmpty()) {
        fetcher_ = std::make_unique<BackgroundFetcher>([this](FetchCompletion c) {
            // Answers are queued to the window's thread, where mapAnswered touches the widgets.
            QMetaObject::invokeMethod(this, [this, c = std::move(c)] { mapAnswered(c); }, Qt::QueuedConnection);
        });
        fetcher_->Submit({FetchTag{}, state_.mapAddress});
    }
}

mdiKyoteijyoData::~mdiKyoteijyoData()
{
    // The grid view draws on a surface of state_, which goes before QWidget deletes the children.
    delete view_;
}

void mdiKyoteijyoData::mapAnswered(const FetchCompletion& answer)
{
    QImage picture;
    // A failed transfer, or data that is not an image, keeps the map hidden and reports
    // mapSettled(false).
    if (!answer.result.ok || !picture.loadFromData(answer.result.body)) {
        webMap_->hide(); // no map rather than a broken one
        Q_EMIT mapSettled(false);
        return;
    }
    // kMapScale scales both sides; for example, a scale of 0.5 turns a 401×300 picture into
    // 201×150 after qRound.
    const QSize size(qRound(picture.width() * mdiKyoteijyoDataState::kMapScale),
                     qRound(picture.height() * mdiKyoteijyoDataState::kMapScale));
    webMap_->setPixmap(QPixmap::fromImage(picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    webMap_->setFixedSize(size);
    webMap_->show();
    // The window, and its parent when there is one, are resized to make room for the map.
    adjustSize();
    if (parentWidget())
        parentWidget()->adjustSize();
    Q_EMIT mapSettled(true);
}

void mdiKyoteijyoData::closeEvent(QCloseEvent* event)
{
    // The fetcher is stopped before state_.Unload; then the base close runs and closed is emitted
    // last.
    fetcher_.reset();
    state_.Unload();
    QWidget::closeEvent(event);
    Q_EMIT closed();
}
