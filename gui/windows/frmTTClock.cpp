/*
 * Runs six per-boat stopwatches in a modal dialog. Each row pairs a label with a read-only box
 * that has no focus, so the number keys reach keyPressEvent. There, TenjiTimeClock::BoatForKey
 * maps the key to a boat, clock_.Press starts or stops that watch, and render copies clock_.Text
 * into the boxes. Every way out (the button, Esc, the close box) passes through closeClicked,
 * where clock_.Close decides whether the times were stored. ShowTenjiTimeClock runs the dialog and
 * redraws the exhibition columns when they were.
 */
#include "gui/windows/frmTTClock.h"

#include "display/racewindows.h"
#include "engine/engine.h"
#include "display/racecarddisp.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// Delegates to the full constructor with SteadyMilliseconds as the time source.
frmTTClock::frmTTClock(Engine& engine, int raceNo, QWidget* parent)
    : frmTTClock(engine, raceNo, SteadyMilliseconds, parent)
{
}

frmTTClock::frmTTClock(Engine& engine, int raceNo, MillisecondClock clock, QWidget* parent)
    : QDialog(parent), engine_(engine), raceNo_(raceNo), clock_(std::move(clock))
{
    setWindowTitle(QStringLiteral("展示タイム時計"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    const QString hint = QStringLiteral("キー 1～6 で計測を開始し、もう一度押すと停止します");
    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(6);
    boxes->setVerticalSpacing(6);
    // Boats 1..6 index the seven-slot arrays directly, so slot 0 of txt_ and lbl_ stays null.
    for (int b = 1; b <= 6; ++b) {
        // The boxes only show the watches: the keys belong to the dialog.
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtTime%1").arg(b));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setContextMenuPolicy(Qt::NoContextMenu);
        box->setAlignment(Qt::AlignRight);
        box->setToolTip(hint);
        // The width is fixed to the sample text plus 12 pixels, so the box does not resize as the
        // watch text changes.
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("計測中00")) + 12);
        auto* label = new QLabel(QStringLiteral("%1号艇：").arg(b), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        boxes->addWidget(label, b - 1, 0);
        boxes->addWidget(box, b - 1, 1);
        txt_[size_t(b)] = box;
        lbl_[size_t(b)] = label;
    }

    cmdClose_ = new QPushButton(QStringLiteral("閉じる"), this);
    // Not auto-default, so the button does not become the default one and Return does not press
    // it.
    cmdClose_->setAutoDefault(false);
    cmdClose_->setMinimumWidth(cmdClose_->sizeHint().width());
    connect(cmdClose_, &QPushButton::clicked, this, &frmTTClock::closeClicked);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdClose_);
    buttons->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(16);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    // The dialog takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    render();
}

QLineEdit* frmTTClock::txtTime(int boat) const
{
    // Any boat outside 1..6 gives null rather than indexing the array.
    return boat >= 1 && boat <= 6 ? txt_[size_t(boat)] : nullptr;
}

QLabel* frmTTClock::lblBoat(int boat) const
{
    return boat >= 1 && boat <= 6 ? lbl_[size_t(boat)] : nullptr;
}

void frmTTClock::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The size is settled first so the position is computed from the final frame size. The
    // parent's screen is used, or the primary screen without a parent. With no screen at all, the
    // dialog stays where Qt put it.
    adjustSize();
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(TenjiTimeDialogPos(screen->geometry(), frameGeometry().size()));
}

void frmTTClock::keyPressEvent(QKeyEvent* event)
{
    // A result of 0 means the key belongs to no boat. Passing it on to QDialog keeps Esc working,
    // which then reaches reject.
    const int boat = TenjiTimeClock::BoatForKey(event->key());
    if (boat == 0) {
        QDialog::keyPressEvent(event);
        return;
    }
    // A held key repeats: only the press itself starts or stops a watch.
    if (!event->isAutoRepeat()) {
        clock_.Press(boat);
        render();
    }
    // Boat keys are consumed, auto-repeats included, so they do not propagate to the parent.
    event->accept();
}

void frmTTClock::closeClicked()
{
    // A call that arrives while Close is still running returns at once instead of closing twice.
    if (closing_)
        return;
    closing_ = true;
    // The result of Close sets both Stored() and the dialog's result code.
    stored_ = clock_.Close(engine_, raceNo_);
    done(stored_ ? Accepted : Rejected);
    closing_ = false;
}

void frmTTClock::reject()
{
    // Esc and the close box therefore store times just like the button does.
    closeClicked();
}

void frmTTClock::render()
{
    for (int b = 1; b <= 6; ++b) {
        const QString text = clock_.Text(b);
        // Only boxes whose text actually changed are rewritten.
        if (txt_[size_t(b)]->text() != text)
            txt_[size_t(b)]->setText(text);
    }
}

bool ShowTenjiTimeClock(Engine& engine, RaceWindows& windows, int raceNo, QWidget* parent, MillisecondClock clock)
{
    frmTTClock dialog(engine, raceNo, std::move(clock), parent);
    // exec blocks until closeClicked calls done.
    dialog.exec();
    if (!dialog.Stored())
        return false;
    // Only race numbers 1..12 are redrawn. A stored result still returns true for any other
    // number.
    if (raceNo >= 1 && raceNo <= 12)
        ExhibitionDisp(engine, windows, raceNo);
    return true;
}
