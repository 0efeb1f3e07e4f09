/*
 * Edits the program's options in a two-tab modal dialog. The constructor builds both tabs, then
 * load() fills the widgets from the given values through OptionsFromValues. apply() reads them
 * back with input() and passes them with current_ to ApplyOptions, keeps the returned values and
 * emits applied. OK applies and then accepts, 更新 applies and stays open, and Cancel rejects
 * without applying again, so anything applied earlier with 更新 stays in current_.
 */
#include "gui/windows/frmOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Credentials are printable ASCII: every such character survives the scrambling.
QLineEdit* CredentialField(QWidget* parent, const QString& name, bool masked)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Only characters 0x21 to 0x7E pass the validator, so spaces and non-ASCII input are refused
    // as typed. Each field takes at most 64 characters and is at least twenty digit widths wide.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x21-\\x7E]*")), e));
    e->setMaxLength(64);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 20);
    if (masked) {
        e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    }
    return e;
}

} // namespace

frmOptions::frmOptions(const OptionsValues& current, QWidget* parent) : QDialog(parent), current_(current)
{
    setWindowTitle(QStringLiteral("設定"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    tabs_ = new QTabWidget(this);
    tabs_->addTab(buildEnvironmentTab(), QStringLiteral("環境"));
    tabs_->addTab(buildOtherTab(), QStringLiteral("その他"));

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdApply_ = new QPushButton(QStringLiteral("更新"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdApply_->setObjectName(QStringLiteral("cmdApply"));
    cmdOK_->setDefault(true);
    // apply runs before accept so that applied is emitted, and current_ updated, before the dialog
    // returns Accepted.
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        apply();
        accept();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdApply_, &QPushButton::clicked, this, &frmOptions::apply);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {cmdOK_, cmdCancel_, cmdApply_}) {
        // Each button is at least 88 pixels wide, or wider when its text needs more.
        b->setMinimumWidth(qMax(b->sizeHint().width(), 88));
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    // SetFixedSize pins the dialog to the layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // load must run after both tabs are built because it writes to every widget they create.
    load();
}

QWidget* frmOptions::buildEnvironmentTab()
{
    auto* page = new QWidget;

    auto* fraStartUp = new QGroupBox(QStringLiteral("起動時"), page);
    fraStartUp->setObjectName(QStringLiteral("fraStartUp"));
    cboStartUpFormSize_ = new QComboBox(fraStartUp);
    cboStartUpFormSize_->setObjectName(QStringLiteral("cboStartUpFormSize"));
    cboStartUpFormSize_->addItems({QStringLiteral("標準"), QStringLiteral("終了時の状態を保存"), QStringLiteral("最大化")});
    auto* lblSize = new QLabel(QStringLiteral("画面ｻｲｽﾞ(&F):"), fraStartUp);
    lblSize->setBuddy(cboStartUpFormSize_);
    chkStartUpLoad_ = new QCheckBox(QStringLiteral("前回の番組表を自動的に読み込む(&L)"), fraStartUp);
    chkStartUpLoad_->setObjectName(QStringLiteral("chkStartUpLoad"));
    cmdInitialize_ = new QPushButton(QStringLiteral("初期設定に戻す(&I)"), fraStartUp);
    cmdInitialize_->setObjectName(QStringLiteral("cmdInitialize"));
    cmdInitialize_->setAutoDefault(false);
    // The reset is both recorded and signalled at once. placementReset_ reaches ApplyOptions
    // through input() at the next apply, while the signal lets the owner act even if the dialog is
    // then cancelled. The size choice returns to index 0, 標準.
    connect(cmdInitialize_, &QPushButton::clicked, this, [this] {
        placementReset_ = true;
        cboStartUpFormSize_->setCurrentIndex(0);
        Q_EMIT placementReset();
    });
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(lblSize);
    sizeRow->addWidget(cboStartUpFormSize_);
    sizeRow->addStretch(1);
    sizeRow->addWidget(cmdInitialize_);
    auto* startUp = new QVBoxLayout(fraStartUp);
    startUp->addLayout(sizeRow);
    startUp->addWidget(chkStartUpLoad_);

    auto* fraDispStyle = new QGroupBox(QStringLiteral("表示ｽﾀｲﾙ"), page);
    fraDispStyle->setObjectName(QStringLiteral("fraDispStyle"));
    // The group makes the four radio buttons exclusive, with ids 0 to 3 matching their slots in
    // optDispStyle_. They fill a two-column grid with row i / 2 and column i % 2, so 3 lands at
    // row 1, column 1.
    auto* group = new QButtonGroup(this);
    auto* styles = new QGridLayout(fraDispStyle);
    const QString captions[4] = {QStringLiteral("標準(&N)"), QStringLiteral("ｽﾄﾗｲﾌﾟ(&S)"),
                                 QStringLiteral("枠番をｶﾗｰ表示(&W)"), QStringLiteral("枠番ｶﾗｰでｽﾄﾗｲﾌﾟ表示(&C)")};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(captions[i], fraDispStyle);
        b->setObjectName(QStringLiteral("optDispStyle%1").arg(i));
        group->addButton(b, i);
        styles->addWidget(b, i / 2, i % 2);
        optDispStyle_[size_t(i)] = b;
    }

    chkFocusPos_ = new QCheckBox(QStringLiteral("推奨舟券を出走表に並べて表示する(&H)"), page);
    chkFocusPos_->setObjectName(QStringLiteral("chkFocusPos"));

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(fraStartUp);
    layout->addWidget(fraDispStyle);
    layout->addWidget(chkFocusPos_);
    layout->addStretch(1);
    return page;
}

QWidget* frmOptions::buildOtherTab()
{
    auto* page = new QWidget;
    chkPrintDir_ = new QCheckBox(QStringLiteral("Print ﾌｫﾙﾀﾞに１ヶ月以上前のﾌｧｲﾙが残っていれば削除する(&D)"), page);
    chkPrintDir_->setObjectName(QStringLiteral("chkPrintDir"));
    chkNoMessage_ = new QCheckBox(QStringLiteral("削除する場合、確認ﾒｯｾｰｼﾞを表示しない(&M)"), page);
    chkNoMessage_->setObjectName(QStringLiteral("chkNoMessage"));
    // Every toggle of the print-folder box reruns NoMessageRule, so the dependent box's checked
    // and enabled state follow it.
    connect(chkPrintDir_, &QCheckBox::toggled, this, &frmOptions::printDirChanged);

    txtIdNo_ = CredentialField(page, QStringLiteral("txtIdNo"), false);
    txtNinsyoNo_ = CredentialField(page, QStringLiteral("txtNinsyoNo"), true);
    txtAnsyoNo_ = CredentialField(page, QStringLiteral("txtAnsyoNo"), true);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("加入者番号:"), txtIdNo_);
    fields->addRow(QStringLiteral("認証番号:"), txtNinsyoNo_);
    fields->addRow(QStringLiteral("暗証番号:"), txtAnsyoNo_);
    fields->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);

    auto* noMessageRow = new QHBoxLayout;
    noMessageRow->addSpacing(20);
    noMessageRow->addWidget(chkNoMessage_);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(chkPrintDir_);
    layout->addLayout(noMessageRow);
    layout->addSpacing(12);
    layout->addLayout(fields);
    layout->addStretch(1);
    return page;
}

void frmOptions::load()
{
    const OptionsInput in = OptionsFromValues(current_);
    chkStartUpLoad_->setChecked(in.chkStartUpLoad);
    cboStartUpFormSize_->setCurrentIndex(in.cboStartUpFormSize);
    // A negative style leaves all four radio buttons unchecked, and input() then reports -1 again.
    if (in.optDispStyle >= 0)
        optDispStyle_[size_t(in.optDispStyle)]->setChecked(true);
    chkPrintDir_->setChecked(in.chkPrintDir);
    chkNoMessage_->setChecked(in.chkNoMessage);
    // Called explicitly because toggled fires only on a change, and any such call ran before
    // chkNoMessage_ received its loaded value.
    printDirChanged();
    chkFocusPos_->setChecked(in.chkFocusPos);
    txtIdNo_->setText(in.credentials.InternetUserId);
    txtNinsyoNo_->setText(in.credentials.InternetPassword);
    txtAnsyoNo_->setText(in.credentials.AnsyoNo);
}

void frmOptions::printDirChanged()
{
    const NoMessageState s = NoMessageRule(chkPrintDir_->isChecked(), chkNoMessage_->isChecked());
    chkNoMessage_->setChecked(s.checked);
    chkNoMessage_->setEnabled(s.enabled);
}

OptionsInput frmOptions::input() const
{
    OptionsInput in;
    in.chkStartUpLoad = chkStartUpLoad_->isChecked();
    in.cboStartUpFormSize = cboStartUpFormSize_->currentIndex();
    // -1 stands for no radio button checked; the exclusive group lets at most one match.
    in.optDispStyle = -1;
    for (int i = 0; i < 4; ++i)
        if (optDispStyle_[size_t(i)]->isChecked())
            in.optDispStyle = i;
    in.chkFocusPos = chkFocusPos_->isChecked();
    in.chkPrintDir = chkPrintDir_->isChecked();
    in.chkNoMessage = chkNoMessage_->isChecked();
    in.credentials = {txtIdNo_->text(), txtNinsyoNo_->text(), txtAnsyoNo_->text()};
    in.placementReset = placementReset_;
    return in;
}

void frmOptions::apply()
{
    // ApplyOptions decides from the old values and the input. current_ becomes its result, so the
    // next apply starts from the values just applied, and dispStyleChanged tells listeners whether
    // the display style changed.
    const OptionsApplied a = ApplyOptions(current_, input());
    current_ = a.values;
    Q_EMIT applied(current_, a.dispStyleChanged);
}

void frmOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The dialog is placed on the parent's screen, or on the primary screen without a parent; when
    // neither is available it is not moved.
    const QScreen* s = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect screen = s->geometry();
    const QSize size = frameGeometry().size();
    // Centred horizontally and a third of the way down, using the frame size. On a 1920x1080
    // screen at the origin, a 400x300 frame goes to (760, 260).
    move(screen.left() + (screen.width() - size.width()) / 2, screen.top() + (screen.height() - size.height()) / 3);
}

void frmOptions::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Tab goes round the tabs (the tab widget does it only with the focus inside).
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier) {
        // The modulo wraps from the last tab back to the first, so with two tabs Ctrl+Tab just
        // alternates.
        tabs_->setCurrentIndex((tabs_->currentIndex() + 1) % tabs_->count());
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
