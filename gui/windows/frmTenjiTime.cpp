/*
 * Runs a modal dialog with six boxes for the exhibition times of frames 1..6, indexed 0..5.
 * TenjiTimeInput in input_ owns the text, cursor, selection, focus and the rules. Typed keys reach
 * boxKey through the event filter. Before each key, boxState copies the widget's live state into
 * input_, the characters go through input_.Type, and render writes input_ back into the widgets,
 * focus included. QApplication-wide focus changes go to focusChanged, where input_.MoveFocus may
 * refuse to let a box go. Refusal messages are shown after a zero timer. While render runs,
 * rendering_ keeps focusChanged from reacting to render's own focus moves.
 */
#include "gui/windows/frmTenjiTime.h"

#include "display/racewindows.h"
#include "engine/engine.h"
#include "display/racecarddisp.h"
#include "platform/ui.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

frmTenjiTime::frmTenjiTime(Engine& engine, int raceNo, QWidget* parent)
    : QDialog(parent), engine_(engine), raceNo_(raceNo)
{
    setWindowTitle(QStringLiteral("展示タイム入力"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(6);
    boxes->setVerticalSpacing(6);
    for (int i = 0; i < 6; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtTenjiTime%1").arg(i));
        box->setAlignment(Qt::AlignRight);
        // Only what the keys type gets in: no paste from menus, drops or input methods.
        box->setContextMenuPolicy(Qt::NoContextMenu);
        box->setAcceptDrops(false);
        box->setDragEnabled(false);
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
        box->setInputMethodHints(Qt::ImhPreferNumbers);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000.00")) + 12);
        box->installEventFilter(this);
        // textEdited fires only for user edits, such as Delete handled by the line edit itself,
        // and not for render's setText. Those edits are synced into input_ here.
        connect(box, &QLineEdit::textEdited, this, [this, i] { input_.SetBox(i, boxState(i)); });
        // The & turns the digit into a mnemonic, so Alt plus the digit focuses the buddy box.
        auto* label = new QLabel(QStringLiteral("&%1号艇：").arg(i + 1), this);
        label->setBuddy(box);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        boxes->addWidget(label, i, 0);
        boxes->addWidget(box, i, 1);
        txt_[size_t(i)] = box;
        lbl_[size_t(i)] = label;
    }

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    // OK is the default without being auto-default, so Return in any box presses OK and a focused
    // Cancel does not take over.
    cmdOK_->setDefault(true);
    cmdOK_->setAutoDefault(false);
    cmdCancel_->setAutoDefault(false);
    const int buttonWidth = std::max(cmdOK_->sizeHint().width(), cmdCancel_->sizeHint().width());
    cmdOK_->setFixedWidth(buttonWidth);
    cmdCancel_->setFixedWidth(buttonWidth);
    connect(cmdOK_, &QPushButton::clicked, this, &frmTenjiTime::ok);
    // A Tab on "OK" right after the sixth box filled itself must not go on to "ｷｬﾝｾﾙ".
    cmdOK_->installEventFilter(this);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    buttons->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(16);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The Tab chain runs through the boxes in order, then to OK, then to Cancel.
    for (int i = 0; i < 5; ++i)
        setTabOrder(txt_[size_t(i)], txt_[size_t(i + 1)]);
    setTabOrder(txt_[5], cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);

    // The handle is kept so the destructor can disconnect this application-wide signal.
    // focusChanged itself skips other windows.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, &frmTenjiTime::focusChanged);

    // The stored times are loaded before the first render.
    input_.Load(engine_, raceNo_);
    render();
}

frmTenjiTime::~frmTenjiTime()
{
    // The boxes lose the focus while the dialog is torn down: nothing to check then.
    disconnect(focusWatch_);
}

QLineEdit* frmTenjiTime::txtTenjiTime(int index) const
{
    return index >= 0 && index < 6 ? txt_[size_t(index)] : nullptr;
}

QLabel* frmTenjiTime::lblWaku(int index) const
{
    return index >= 0 && index < 6 ? lbl_[size_t(index)] : nullptr;
}

int frmTenjiTime::boxIndex(const QObject* object) const
{
    for (int i = 0; i < 6; ++i)
        if (txt_[size_t(i)] == object)
            return i;
    // Anything that is not a box, null included, gives -1.
    return -1;
}

int frmTenjiTime::focusIndex(const QWidget* widget) const
{
    if (widget == cmdOK_)
        return TenjiTimeInput::kOk;
    if (widget == cmdCancel_)
        return TenjiTimeInput::kCancel;
    return boxIndex(widget);
}

TenjiTimeBox frmTenjiTime::boxState(int index) const
{
    const QLineEdit* box = txt_[size_t(index)];
    TenjiTimeBox state;
    state.text = box->text();
    state.cursor = box->cursorPosition();
    if (box->hasSelectedText()) {
        state.selStart = box->selectionStart();
        state.selLength = box->selectionLength();
    } else {
        // Without a selection, the start is the cursor and selLength keeps TenjiTimeBox's default.
        state.selStart = state.cursor;
    }
    return state;
}

void frmTenjiTime::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    adjustSize();
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(TenjiTimeDialogPos(screen->geometry(), frameGeometry().size()));
    // Rendering again once shown applies input_'s focus and cursor to the visible widgets.
    render();
}

bool frmTenjiTime::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmdOK_) {
        // On OK only key presses are examined: SwallowTab says whether a Tab is eaten, and any
        // other key it passes goes on normally.
        if (event->type() == QEvent::KeyPress)
            return input_.SwallowTab(static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab);
        return QDialog::eventFilter(watched, event);
    }
    const int index = boxIndex(watched);
    if (index < 0)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return boxKey(index, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // The middle button pastes the selection of other programs.
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
    case QEvent::InputMethod:
        // Input method events are dropped, so composed text never enters a box.
        return true;
    default:
        // Every other box event carries on to the line edit unchanged.
        return false;
    }
}

bool frmTenjiTime::boxKey(int index, QKeyEvent* key)
{
    // Pasting, cutting and undoing would bring in or take out text that was never typed.
    for (QKeySequence::StandardKey k : {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo})
        if (key->matches(k))
            return true;
    // Asked on every key with whether it is Tab; when it answers true the key goes no further.
    if (input_.SwallowTab(key->key() == Qt::Key_Tab))
        return true;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return false; // moves, the default button, cancel and delete work as in any box
    case Qt::Key_Backspace:
        // Backspace is applied through input_'s rules rather than by the line edit, after syncing
        // the live cursor and selection.
        input_.SetBox(index, boxState(index));
        input_.Type(QLatin1Char('\b'));
        render();
        return true;
    default:
        break;
    }
    const QString text = key->text();
    if (text.isEmpty())
        return false; // cursor keys and the like
    input_.SetBox(index, boxState(index));
    // One key event can carry several characters. Typing stops once input_ moves the focus off
    // this box, so the rest does not land in another one.
    for (QChar c : text) {
        if (input_.Focus() != index)
            break;
        input_.Type(c);
    }
    render();
    // Shows any message that Type produced.
    showRefusal();
    return true;
}

void frmTenjiTime::showRefusal()
{
    // TakeMessage consumes the message; an empty one means nothing was refused.
    const QString message = input_.TakeMessage();
    if (message.isEmpty())
        return;
    // After the focus change that was refused has settled: the box keeps the focus.
    QTimer::singleShot(0, this, [this, message] {
        engine_.ui.ShowMessage(message, MsgIcon::Warning);
        render();
    });
}

void frmTenjiTime::focusChanged(QWidget* old, QWidget* now)
{
    // Focus changes made by render, a focus cleared to null, and focus in other windows are
    // ignored.
    if (rendering_ || !now || now->window() != this)
        return;
    const int target = focusIndex(now);
    const int from = boxIndex(old);
    // Widgets that are neither boxes nor buttons, and moves to where input_ already has the focus,
    // need nothing.
    if (target < 0 || target == input_.Focus())
        return;
    // The box being left is synced first, so MoveFocus judges its current text.
    if (from >= 0)
        input_.SetBox(from, boxState(from));
    if (!input_.MoveFocus(target)) {
        // The box holds no time: the focus goes back to it (after the click that took it away).
        QTimer::singleShot(0, this, [this] { render(); });
        showRefusal();
        return;
    }
    render();
    // A click into a box places the cursor after the focus arrived; select the text after it.
    if (target < 6)
        QTimer::singleShot(0, this, [this, target] {
            if (input_.Focus() == target) {
                txt_[size_t(target)]->selectAll();
                input_.SetBox(target, boxState(target));
            }
        });
}

void frmTenjiTime::ok()
{
    // When OK was clicked the focus may sit on the button. Only a focused box still has unsynced
    // text.
    const int focused = boxIndex(focusWidget());
    if (focused >= 0)
        input_.SetBox(focused, boxState(focused));
    // Ok checks and stores the times. On failure, render shows where input_ put the focus, and the
    // message follows.
    if (!input_.Ok(engine_, raceNo_)) {
        render();
        showRefusal();
        return;
    }
    render();
    // Set before accept so ShowTenjiTimeDialog reads it after exec.
    confirmed_ = true;
    accept();
}

void frmTenjiTime::render()
{
    // Makes the setText and setFocus calls below invisible to focusChanged.
    rendering_ = true;
    for (int i = 0; i < 6; ++i) {
        const TenjiTimeBox& state = input_.Box(i);
        QLineEdit* box = txt_[size_t(i)];
        if (box->text() != state.text)
            box->setText(state.text);
        // Only the box input_ holds the focus on gets its cursor or selection restored.
        if (i == input_.Focus()) {
            if (state.selLength > 0)
                box->setSelection(state.selStart, state.selLength);
            else
                box->setCursorPosition(state.cursor);
        }
    }
    QWidget* focus = nullptr;
    const int f = input_.Focus();
    if (f >= 0 && f < 6)
        focus = txt_[size_t(f)];
    else if (f == TenjiTimeInput::kOk)
        focus = cmdOK_;
    else if (f == TenjiTimeInput::kCancel)
        focus = cmdCancel_;
    // Focus is moved only when it differs, which avoids needless focus events.
    if (focus && focusWidget() != focus)
        focus->setFocus(Qt::OtherFocusReason);
    rendering_ = false;
}

bool ShowTenjiTimeDialog(Engine& engine, RaceWindows& windows, int raceNo, QWidget* parent)
{
    frmTenjiTime dialog(engine, raceNo, parent);
    dialog.exec();
    if (!dialog.Confirmed())
        return false;
    // Only race numbers 1..12 are redrawn.
    if (raceNo >= 1 && raceNo <= 12)
        ExhibitionDisp(engine, windows, raceNo);
    return true;
}
