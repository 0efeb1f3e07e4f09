/*
 * Edits one user index formula in a modal dialog. Calculator-style buttons, and keys mapped onto
 * them, feed each key string to tokens_, and every accepted press redraws the formula and disables
 * 登録. 確認 runs the formula text held in lblSiki_ through CheckFormulaWithTestValues with the chosen
 * format, and only a passing check enables 登録. 登録 then writes the name, formula and format into
 * the chosen slot of the caller's definition set and closes the dialog as accepted. キャンセル or
 * Escape closes it without touching the set.
 */
#include "gui/windows/frmUserSisuSetting.h"

#include "platform/ui.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The output formats offered in cboFormat_. The stored definition keeps the chosen text itself,
// and the combo starts on the third entry.
const QStringList kFormats{QStringLiteral("#####0"), QStringLiteral("###0.0"), QStringLiteral("##0.00"),
                           QStringLiteral("#0.000"), QStringLiteral("0.0000")};

} // namespace

// Centres the dialog's frame horizontally and puts its top a third of the way down the free
// height. For example, a 1920×1080 screen and a 600×450 frame give x = 660 and y = 210, offset by
// the screen's origin.
void PlaceUserSisuDialog(QWidget* dialog)
{
    // Uses the parent's screen when there is a parent, else the primary screen. With no screen at
    // all, the dialog keeps its position.
    const QScreen* s = dialog->parentWidget() ? dialog->parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect screen = s->geometry();
    const QSize size = dialog->frameGeometry().size();
    dialog->move(screen.left() + (screen.width() - size.width()) / 2,
                 screen.top() + (screen.height() - size.height()) / 3);
}

// A slot outside 1..5 falls back to slot 1, so the index into set_.defs used below stays in that
// range.
frmUserSisuSetting::frmUserSisuSetting(UserSisuSet& set, int slot, UserInterface& ui, QWidget* parent)
    : QDialog(parent), set_(set), slot_(slot >= 1 && slot <= 5 ? slot : 1), ui_(ui)
{
    setWindowTitle(QStringLiteral("ユーザー予想指数の編集"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    txtName_ = new QLineEdit(this);
    txtName_->setObjectName(QStringLiteral("txtName"));
    txtName_->installEventFilter(this);
    auto* lblName = new QLabel(QStringLiteral("定義名(&N):"), this);
    lblName->setBuddy(txtName_);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(lblName);
    nameRow->addWidget(txtName_, 1);

    lblSiki_ = new QLabel(this);
    lblSiki_->setObjectName(QStringLiteral("lblSiki"));
    lblSiki_->setWordWrap(true);
    lblSiki_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    txtSiki_ = new QPlainTextEdit(this);
    txtSiki_->setObjectName(QStringLiteral("txtSiki"));
    txtSiki_->setReadOnly(true);
    txtSiki_->setFocusPolicy(Qt::NoFocus);
    // The view is four text lines plus 12 pixels high. NoFocus keeps this read-only view from ever
    // holding the keyboard focus.
    txtSiki_->setFixedHeight(txtSiki_->fontMetrics().lineSpacing() * 4 + 12);

    auto* fraVariables = new QGroupBox(QStringLiteral("変数"), this);
    auto* variables = new QGridLayout(fraVariables);
    variables->setSpacing(3);
    // The 24 variables A..X sit four to a row; for example, i = 5 ("F") goes to row 1, column 1.
    // Each caption is the letter followed by its VariableShortName.
    for (int i = 0; i < 24; ++i) {
        const QString letter(QChar(u'A' + i));
        QPushButton* b = addKey(letter, letter + QLatin1Char(' ') + VariableShortName(letter));
        b->setObjectName(QStringLiteral("cmdVariable%1").arg(i));
        b->setStyleSheet(QStringLiteral("text-align: left; padding: 3px 6px;"));
        variables->addWidget(b, i / 4, i % 4);
    }

    auto* fraKeys = new QGroupBox(QStringLiteral("数値・演算子"), this);
    auto* pad = new QGridLayout(fraKeys);
    pad->setSpacing(3);
    const char16_t* digits = u"０１２３４５６７８９";
    // The digits form a calculator pad: 7 8 9 on row 0, 4 5 6 on row 1, 1 2 3 on row 2 and 0 on
    // row 3. For example, d = 8 gives row 2 - 7/3 = 0 and column 7 % 3 = 1.
    for (int d = 0; d <= 9; ++d) {
        QPushButton* b = addKey(QString::number(d), QString(QChar(digits[d])));
        b->setObjectName(QStringLiteral("cmdNum%1").arg(d));
        if (d == 0)
            pad->addWidget(b, 3, 0);
        else
            pad->addWidget(b, 2 - (d - 1) / 3, (d - 1) % 3);
    }
    QPushButton* point = addKey(QStringLiteral("."), QStringLiteral("．"));
    point->setObjectName(QStringLiteral("cmdNum10"));
    pad->addWidget(point, 3, 1);
    const QStringList ops{QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/")};
    const QStringList opCaptions{QStringLiteral("＋"), QStringLiteral("－"), QStringLiteral("＊"), QStringLiteral("／")};
    // The operators fill column 3 from top to bottom.
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = addKey(ops[i], opCaptions[i]);
        b->setObjectName(QStringLiteral("cmdOpe%1").arg(i));
        pad->addWidget(b, i, 3);
    }
    addKey(QStringLiteral("("), QStringLiteral("（"))->setObjectName(QStringLiteral("cmdKakko0"));
    addKey(QStringLiteral(")"), QStringLiteral("）"))->setObjectName(QStringLiteral("cmdKakko1"));
    addKey(QStringLiteral("CLR"), QStringLiteral("Ｃ"))->setObjectName(QStringLiteral("cmdCommand0"));
    addKey(QStringLiteral("BS"), QStringLiteral("BS"))->setObjectName(QStringLiteral("cmdCommand1"));
    // These lookups depend on addKey having stored the four buttons under exactly these keys.
    pad->addWidget(keys_.value(QStringLiteral("(")), 0, 4);
    pad->addWidget(keys_.value(QStringLiteral(")")), 1, 4);
    pad->addWidget(keys_.value(QStringLiteral("CLR")), 2, 4);
    pad->addWidget(keys_.value(QStringLiteral("BS")), 3, 4);
    pad->setRowStretch(4, 1);

    cboFormat_ = new QComboBox(this);
    cboFormat_->setObjectName(QStringLiteral("cboFormat"));
    cboFormat_->addItems(kFormats);
    // Index 2 is only the default; the end of the constructor selects a stored format when the
    // slot has one.
    cboFormat_->setCurrentIndex(2);
    auto* lblFormat = new QLabel(QStringLiteral("ﾌｫｰﾏｯﾄ(&F):"), this);
    lblFormat->setBuddy(cboFormat_);

    cmdCheck_ = new QPushButton(QStringLiteral("確　　　　　認"), this);
    cmdCheck_->setObjectName(QStringLiteral("cmdCheck"));
    cmdOk_ = new QPushButton(QStringLiteral("登録"), this);
    cmdOk_->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    // Enter runs 確認, because check is the default button and every key button has autoDefault
    // turned off.
    cmdCheck_->setDefault(true);
    connect(cmdCheck_, &QPushButton::clicked, this, &frmUserSisuSetting::check);
    connect(cmdOk_, &QPushButton::clicked, this, &frmUserSisuSetting::registerFormula);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(fraKeys);
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(lblFormat);
    formatRow->addWidget(cboFormat_, 1);
    side->addLayout(formatRow);
    side->addStretch(1);
    side->addWidget(cmdCheck_);
    auto* okRow = new QHBoxLayout;
    okRow->addWidget(cmdOk_);
    okRow->addWidget(cmdCancel_);
    side->addLayout(okRow);

    auto* body = new QHBoxLayout;
    body->addWidget(fraVariables, 1);
    body->addLayout(side);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        panels_[size_t(i)] = new QLabel(status);
        panels_[size_t(i)]->setObjectName(QStringLiteral("panel%1").arg(i + 1));
    }
    // Panel 2 shows tokens_.CountText() and reserves room for a text as wide as "32/32" plus 16
    // pixels.
    panels_[1]->setMinimumWidth(panels_[1]->fontMetrics().horizontalAdvance(QStringLiteral("32/32")) + 16);
    panels_[1]->setAlignment(Qt::AlignCenter);
    status->addWidget(panels_[0], 1);
    status->addPermanentWidget(panels_[1]);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 0);
    layout->addLayout(nameRow);
    layout->addWidget(txtSiki_);
    layout->addWidget(lblSiki_);
    layout->addLayout(body);
    layout->addWidget(status);

    // Opening: the slot's definition, or a new name.
    const UserSisuDef& d = set_.defs[size_t(slot_)];
    // An undefined slot opens with a name such as "新規 3" and an empty formula.
    txtName_->setText(d.Defined ? d.Name : QStringLiteral("新規 ") + QString::number(slot_));
    // A stored format missing from kFormats gives -1 and leaves the default selected, as does an
    // undefined slot.
    const int format = int(kFormats.indexOf(d.Format));
    if (d.Defined && format >= 0)
        cboFormat_->setCurrentIndex(format);
    tokens_.Load(d.Defined ? d.Equation : QString());
    // refresh fills the labels and leaves 登録 disabled until a check passes. The fixed size taken
    // afterwards keeps the dialog from being resized.
    refresh();
    adjustSize();
    setFixedSize(sizeHint());
}

// The key string is both the token passed to tokens_.Press and the keys_ entry used by keyButton
// and keyPressEvent. A second button with the same key would replace the first in keys_.
QPushButton* frmUserSisuSetting::addKey(const QString& key, const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setAutoDefault(false);
    b->setProperty("tag", key);
    connect(b, &QPushButton::clicked, this, [this, key] { pressed(key); });
    keys_.insert(key, b);
    return b;
}

QString frmUserSisuSetting::statusText(int panel) const
{
    // Panels are numbered 1 and 2; any other number yields an empty string.
    return panel >= 1 && panel <= 2 ? panels_[size_t(panel - 1)]->text() : QString();
}

void frmUserSisuSetting::pressed(const QString& key)
{
    // When Press returns false nothing is redrawn, so an already enabled 登録 stays enabled.
    if (tokens_.Press(key))
        refresh();
}

void frmUserSisuSetting::refresh()
{
    // lblSiki_ holds the formula text that check and registerFormula read, while txtSiki_ shows
    // the labelled form.
    lblSiki_->setText(tokens_.Siki());
    txtSiki_->setPlainText(tokens_.SikiLabels());
    panels_[1]->setText(tokens_.CountText());
    cmdOk_->setEnabled(false); // every change is checked again
}

void frmUserSisuSetting::check()
{
    // Clearing first means a check whose statusText is empty does not leave the previous result
    // showing.
    panels_[0]->clear();
    const FormulaCheck c = CheckFormulaWithTestValues(lblSiki_->text(), cboFormat_->currentText(), ui_);
    panels_[0]->setText(c.statusText);
    cmdOk_->setEnabled(c.ok);
    if (c.ok)
        cmdOk_->setFocus();
}

void frmUserSisuSetting::registerFormula()
{
    // Does nothing unless a passing check stands since the last change.
    if (!cmdOk_->isEnabled())
        return;
    // A blank or whitespace-only name is refused with a message; focus returns to the name field
    // and nothing is written.
    if (txtName_->text().trimmed().isEmpty()) {
        ui_.ShowMessage(QStringLiteral("定義名を付けてください。"), MsgIcon::Information);
        txtName_->setFocus();
        return;
    }
    // Writes straight into the caller's set, storing the name and formula trimmed.
    UserSisuDef& d = set_.defs[size_t(slot_)];
    d.Defined = true;
    d.Name = txtName_->text().trimmed();
    d.Equation = lblSiki_->text().trimmed();
    d.Format = cboFormat_->currentText();
    // accept closes with QDialog::Accepted, so the caller can tell a registration from キャンセル.
    accept();
}

void frmUserSisuSetting::keyPressEvent(QKeyEvent* event)
{
    // The keyboard presses the buttons: digits, ".", operators, brackets, Backspace for "BS",
    // Delete for "Ｃ", and the letters A..X for the variables.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    // Keypad and Shift are masked out, so keypad digits and shifted symbols such as "+" or "("
    // still count. Ctrl or Alt combinations reach no button.
    QString key;
    if (mods == Qt::NoModifier) {
        if (event->key() == Qt::Key_Backspace)
            key = QStringLiteral("BS");
        else if (event->key() == Qt::Key_Delete)
            key = QStringLiteral("CLR");
        else {
            // Upper-casing lets "a" press the "A" button. Text that matches no key, such as "Y" or
            // Escape, leaves key empty.
            const QString text = event->text().toUpper();
            if (text.size() == 1 && keys_.contains(text))
                key = text;
        }
    }
    QPushButton* b = keys_.value(key);
    // An empty or unknown key finds no button, so the event goes to QDialog, which rejects the
    // dialog on Escape.
    if (!b) {
        QDialog::keyPressEvent(event);
        return;
    }
    // click() emits the button's clicked signal, so the keyboard and the mouse both end in
    // pressed().
    b->click();
    event->accept();
}

void frmUserSisuSetting::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base show so that PlaceUserSisuDialog reads the frame size of the shown
    // window.
    PlaceUserSisuDialog(this);
}

bool frmUserSisuSetting::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtName_ && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtName_, [this] { txtName_->selectAll(); });
    return QDialog::eventFilter(watched, event);
}
