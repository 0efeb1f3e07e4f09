/*
 * Shows the six racers of one race, each with a boat label, photo, name, rates and comment, all
 * taken from a CommentWindowModel. A BackgroundFetcher created in the constructor runs the model's
 * requests on worker threads. Each completion is queued back to the window's thread and handed to
 * the model. An accepted completion redraws either all comments and the message, or one photo, and
 * then emits updated.
 */
#include "gui/windows/mdiComment.h"

#include "app/racenetpass.h"
#include "common/kyotei.h"
#include "engine/engine.h"
#include "gui/platform/qtsurface.h"
#include "platform/fetcher.h"

#include <QFrame>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>
#include <QVBoxLayout>

const QString mdiComment::kCaption = QStringLiteral("選手コメント");

namespace {

// Each photo label is these sizes plus 2 pixels for its one-pixel frame.
constexpr int kPhotoWidth = 72;   // drawing area of picPicture
constexpr int kPhotoHeight = 96;
constexpr int kCommentWidth = 420;

QFont fontOf(const char* face, int points, bool bold = false)
{
    // The face name goes through MapFontFace before use.
    QFont f(MapFontFace(QString::fromUtf8(face)));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

} // namespace

mdiComment::mdiComment(const Engine& engine, const WebSites& sites, int raceNo, FetchFunction fetch, QWidget* parent)
    : QWidget(parent), engine_(engine), model_(engine, sites, raceNo)
{
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    picMessage_ = new QLabel(this);
    picMessage_->setFont(fontOf("ＭＳ Ｐゴシック", 11, true));
    picMessage_->setAlignment(Qt::AlignCenter);
    picMessage_->setFrameShape(QFrame::StyledPanel);
    picMessage_->setMinimumHeight(28);
    outer->addWidget(picMessage_);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    outer->addLayout(grid);
    // Boats 1..6 index the arrays directly, so element 0 of each array stays null.
    for (int a = 1; a <= 6; ++a) {
        const int row = a - 1;
        auto* no = new QLabel(QStringLiteral("%1 号艇").arg(a), this);
        no->setFont(fontOf("ＭＳ Ｐゴシック", 10, true));
        no->setAlignment(Qt::AlignCenter);
        no->setFixedWidth(56);
        no->setAutoFillBackground(true);
        // The text colour comes from BoatColor(a, false) and the background from BoatColor(a,
        // true).
        no->setStyleSheet(QStringLiteral("QLabel { color: %1; background-color: %2; }")
                              .arg(ToQColor(BoatColor(a, false)).name(), ToQColor(BoatColor(a, true)).name()));
        auto* picture = new QLabel(this);
        picture->setFrameShape(QFrame::Box);
        picture->setLineWidth(1);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        picture->setFixedSize(kPhotoWidth + 2, kPhotoHeight + 2);
        auto* name = new QLabel(model_.racer(a).name, this);
        name->setFont(fontOf("ＭＳ Ｐゴシック", 11, true));
        auto* rates = new QLabel(model_.racer(a).rentanritu, this);
        rates->setFont(fontOf("ＭＳ ゴシック", 9));
        auto* racer = new QVBoxLayout;
        racer->addWidget(name);
        racer->addWidget(rates);
        racer->addStretch(1);
        auto* comment = new QLabel(this);
        comment->setFont(fontOf("ＭＳ Ｐゴシック", 10));
        comment->setWordWrap(true);
        comment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        comment->setFixedWidth(kCommentWidth);
        comment->setTextInteractionFlags(Qt::TextSelectableByMouse);
        comment->setTextFormat(Qt::PlainText);

        grid->addWidget(no, row, 0, Qt::AlignTop);
        grid->addWidget(picture, row, 1, Qt::AlignTop);
        grid->addLayout(racer, row, 2);
        grid->addWidget(comment, row, 3);
        grid->setRowMinimumHeight(row, kPhotoHeight + 2);
        lblNo_[size_t(a)] = no;
        picPicture_[size_t(a)] = picture;
        lblName_[size_t(a)] = name;
        lblRentanritu_[size_t(a)] = rates;
        lblComment_[size_t(a)] = comment;
    }

    // The sink runs on a worker thread: it only posts the completion to this window's thread.
    // The fetcher goes first in the destructor and calls no sink afterwards.
    fetcher_ = std::make_unique<BackgroundFetcher>(
        [this](FetchCompletion c) {
            // The completion is moved into a call queued to this object's thread, so apply and
            // every widget change run there.
            QMetaObject::invokeMethod(this, [this, c = std::move(c)] { apply(c); }, Qt::QueuedConnection);
        },
        FetchOptions{}, CommentFetch(&cache_, std::move(fetch)), &cache_);
    // render shows whatever the model holds before any answer arrives; GetWebComment then submits
    // the requests.
    render();
    GetWebComment();
}

// The fetcher first: it cancels the transfers and waits for its workers.
mdiComment::~mdiComment() { fetcher_.reset(); }

int mdiComment::Pending() const { return fetcher_->Pending(); }

void mdiComment::GetWebComment()
{
    // Each request is moved out of the list returned by Requests and into the fetcher.
    for (FetchRequest& r : model_.Requests())
        fetcher_->Submit(std::move(r));
}

void mdiComment::apply(const FetchCompletion& c)
{
    // A completion the model does not take, judged against the engine's current selection, changes
    // nothing and emits no updated.
    if (!model_.Apply(c, CurrentSelection(engine_)))
        return;
    if (c.tag.kind == kCommentPage)
        render();
    else
        drawPicture(c.tag.kind - kCommentPhoto);
    Q_EMIT updated();
}

void mdiComment::render()
{
    for (int a = 1; a <= 6; ++a)
        lblComment_[size_t(a)]->setText(model_.racer(a).comment);
    const QString message = model_.Message();
    picMessage_->setText(message);
    // The message strip is hidden while the message is empty.
    picMessage_->setVisible(!message.isEmpty());
}

// The photo fills the drawing area's width, keeping its proportions, from the top left.
void mdiComment::drawPicture(int boat)
{
    QImage image;
    // Data that does not load as an image leaves the previous picture in place.
    if (!image.loadFromData(model_.racer(boat).photo) || image.width() <= 0)
        return;
    const QImage scaled = image.scaledToWidth(kPhotoWidth, Qt::SmoothTransformation);
    // The photo is scaled to 72 pixels wide and cut to at most 96 high. A 200×300 photo becomes
    // 72×108 and loses its bottom 12 rows, while a 200×200 one becomes 72×72 and is kept whole.
    picPicture_[size_t(boat)]->setPixmap(QPixmap::fromImage(scaled.copy(0, 0, kPhotoWidth, qMin(scaled.height(), kPhotoHeight))));
}
