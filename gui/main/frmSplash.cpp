/*
 * Slides a title picture in row by row, then shows the version and message labels one after the
 * other, and may refresh stale stadium data on a worker thread before the dialog closes itself.
 * The first show starts a chain of timers. The step timer calls slide, which drives
 * SlideInPicture::Step until it reports the end, and single-shot timers then show each label and
 * call checkDone. checkDone either finishes at once or starts the worker, whose dots and outcome
 * come back as queued events. splashDone and refreshEnded accept the dialog after a delay, and the
 * destructor joins the worker.
 */
#include "gui/main/frmSplash.h"

#include "app/mainwindowstate.h"
#include "gui/main/pictures.h"
#include "gui/platform/qtsurface.h"
#include "net/stadiumpage.h"
#include "platform/programfolder.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kStep = 2; // pixels per step
}

// offset_ starts at the picture's width, so every row begins wholly outside the widget.
SlideInPicture::SlideInPicture(const QImage& picture, QWidget* parent)
    : QWidget(parent), picture_(picture), offset_(picture.width())
{
    setFixedSize(picture_.size());
    // paintEvent fills its whole rectangle white itself, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool SlideInPicture::Step()
{
    if (offset_ <= 0)
        return false;
    // For a width of 101 the offsets go 99, 97, …, 1, then the clamp gives 0, so the 51st call is
    // the one that returns false.
    offset_ = qMax(0, offset_ - kStep);
    repaint(); // each step is seen at once
    return offset_ > 0;
}

void SlideInPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const int w = picture_.width();
    for (int y = 0; y < picture_.height(); ++y) {
        // Even rows come from the left edge, odd rows from the right.
        const int x = (y % 2 == 0) ? -offset_ : offset_;
        p.drawImage(QPoint(x, y), picture_, QRect(0, y, w, 1));
    }
}

frmSplash::frmSplash(SplashTimings timings, QWidget* parent) : QDialog(parent), t_(timings)
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    picture_ = new SlideInPicture(TitlePicture(), this);
    QFont font(MapFontFace(QString()));
    font.setPointSize(10);

    lblVersion_ = new QLabel(QStringLiteral("Version: ") + VersionText() + QLatin1Char('\n') + kMakerNotice, this);
    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    lblVersion_->setFont(font);
    lblVersion_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The height is fixed while the label still has its text, so it keeps its room when hidden.
    lblVersion_->setMinimumHeight(lblVersion_->sizeHint().height());
    lblMessage_ = new QLabel(QStringLiteral("初期化中 ．．．"), this);
    lblMessage_->setObjectName(QStringLiteral("lblMessage"));
    lblMessage_->setFont(font);
    lblMessage_->setMinimumHeight(lblMessage_->sizeHint().height());

    // The labels keep their room while hidden, so nothing jumps when they appear.
    for (QLabel* l : {lblVersion_, lblMessage_}) {
        QSizePolicy sp = l->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        l->setSizePolicy(sp);
        l->hide();
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addWidget(picture_);
    layout->addWidget(lblVersion_);
    layout->addWidget(lblMessage_);
    setStyleSheet(QStringLiteral("frmSplash { border: 1px solid #7a8aa0; }"));

    stepTimer_ = new QTimer(this);
    stepTimer_->setInterval(t_.stepMs);
    connect(stepTimer_, &QTimer::timeout, this, &frmSplash::slide);
}

void frmSplash::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A second show does not start the slide again.
    if (started_)
        return;
    started_ = true;
    QTimer::singleShot(t_.startMs, this, [this] { stepTimer_->start(); });
}

void frmSplash::slide()
{
    if (picture_->Step())
        return;
    stepTimer_->stop();
    QTimer::singleShot(t_.versionMs, this, [this] {
        lblVersion_->show();
        QTimer::singleShot(t_.messageMs, this, [this] {
            lblMessage_->show();
            // The picture has finished sliding, so the version and the message appear only after
            // it.
            QTimer::singleShot(t_.checkMs, this, &frmSplash::checkDone);
        });
    });
}

frmSplash::~frmSplash()
{
    // cancel_ is the flag handed to the refresh through setup.options.cancel, and the join waits
    // for the worker, which calls back into this dialog.
    cancel_ = true;
    if (worker_.joinable())
        worker_.join();
}

void frmSplash::checkDone()
{
    // With no refresh setup, no folder, or a KDATA.QVL that is not stale for refresh->today, the
    // splash finishes without fetching.
    if (!refresh || !refresh->folder
        || !StadiumDataStale(refresh->folder->AppFilePath(QStringLiteral("KDATA.QVL")), refresh->today)) {
        splashDone();
        return;
    }
    // The pages are fetched off this thread; each step comes back here as an event.
    StadiumRefreshSetup setup = *refresh;
    setup.options.cancel = &cancel_;
    setup.dot = [this] {
        // The label is changed only on the dialog's thread; the worker just posts the event.
        QMetaObject::invokeMethod(this, [this] { lblMessage_->setText(lblMessage_->text() + QStringLiteral("．")); },
                                  Qt::QueuedConnection);
    };
    worker_ = std::thread([this, setup] {
        const StadiumRefreshOutcome outcome = RunStadiumRefresh(setup);
        QMetaObject::invokeMethod(this, [this, outcome] { refreshEnded(outcome); }, Qt::QueuedConnection);
    });
}

void frmSplash::splashDone()
{
    lblMessage_->setText(lblMessage_->text() + QStringLiteral("．Ok"));
    QTimer::singleShot(t_.doneMs, this, &QDialog::accept);
}

void frmSplash::refreshEnded(const StadiumRefreshOutcome& outcome)
{
    refreshOutcome = outcome;
    if (!outcome.gaveUp) {
        splashDone();
        return;
    }
    // The start goes on with the figures the file had; the user is told which page failed.
    lblMessage_->setText(lblMessage_->text() + QLatin1Char('\n') + outcome.status);
    // The status adds a line, so the minimum height and the dialog size are worked out again.
    lblMessage_->setMinimumHeight(lblMessage_->sizeHint().height());
    adjustSize();
    QTimer::singleShot(t_.failedMs, this, &QDialog::accept);
}
