/*
 * Edits the user index definitions through props_, a UserSisuProperties built from the set. Widget
 * signals write each change into props_. render reads props_.view() and ItemText back into every
 * widget. rendering_ drops the signals that render's own setCurrentIndex and setChecked calls
 * raise, so they do not echo back into props_. Edit runs frmUserSisuSetting on set_ for the
 * selected entry, then pulls the result into props_ with TakeEdited. OK hands props_ to Confirm
 * with the file path, while Cancel just rejects.
 */
#include "gui/windows/frmUserSisu.h"

#include "gui/windows/frmUserSisuSetting.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmUserSisu::frmUserSisu(UserSisuSet& set, const QString& usersFile, UserInterface& ui, QWidget* parent)
    : QDialog(parent), set_(set), usersFile_(usersFile), ui_(ui), props_(set)
{
    setWindowTitle(QStringLiteral("ユーザー指数のプロパティ"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    // By default the formula editor runs modally; tests replace this.
    runEditor = [](frmUserSisuSetting& editor) { editor.exec(); };

    cboName_ = new QComboBox(this);
    cboName_->setObjectName(QStringLiteral("cboName"));
    // The minimum width is sixteen times the width of one kanji.
    cboName_->setMinimumWidth(cboName_->fontMetrics().horizontalAdvance(QStringLiteral("漢")) * 16);
    auto* lblName = new QLabel(QStringLiteral("ﾕｰｻﾞｰ指数(&U):"), this);
    lblName->setBuddy(cboName_);
    lblDefault_ = new QLabel(QStringLiteral("（標準）"), this);
    lblDefault_->setObjectName(QStringLiteral("lblDefault"));
    // The row keeps its width when the mark is hidden.
    QSizePolicy keep = lblDefault_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    lblDefault_->setSizePolicy(keep);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(lblName);
    nameRow->addWidget(cboName_, 1);
    nameRow->addWidget(lblDefault_);

    cmdDefault_ = new QPushButton(QStringLiteral("標準設定(&S)"), this);
    cmdEdit_ = new QPushButton(QStringLiteral("編集(&E)"), this);
    cmdDelete_ = new QPushButton(QStringLiteral("削除(&D)"), this);
    cmdDefault_->setObjectName(QStringLiteral("cmdDefault"));
    cmdEdit_->setObjectName(QStringLiteral("cmdEdit"));
    cmdDelete_->setObjectName(QStringLiteral("cmdDelete"));
    auto* commandRow = new QHBoxLayout;
    commandRow->addStretch(1);
    for (QPushButton* b : {cmdDefault_, cmdEdit_, cmdDelete_}) {
        b->setAutoDefault(false);
        commandRow->addWidget(b);
    }

    auto* fraDefinition = new QGroupBox(QStringLiteral("定義式"), this);
    lblDefinition_ = new QLabel(fraDefinition);
    lblDefinition_->setObjectName(QStringLiteral("lblDefinition"));
    lblDefinition_->setWordWrap(true);
    // The definition area is at least three lines tall.
    lblDefinition_->setMinimumHeight(lblDefinition_->fontMetrics().lineSpacing() * 3);
    lblDefinition_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    (new QVBoxLayout(fraDefinition))->addWidget(lblDefinition_);

    auto* fraFormat = new QGroupBox(QStringLiteral("ﾌｫｰﾏｯﾄ"), this);
    lblFormat_ = new QLabel(fraFormat);
    lblFormat_->setObjectName(QStringLiteral("lblFormat"));
    (new QVBoxLayout(fraFormat))->addWidget(lblFormat_);

    auto* fraKaime = new QGroupBox(QStringLiteral("ﾕｰｻﾞｰ舟券"), this);
    auto* kaime = new QGridLayout(fraKaime);
    for (int i = 0; i < 6; ++i) {
        auto* c = new QComboBox(fraKaime);
        c->setObjectName(QStringLiteral("cboUserKaime%1").arg(i));
        // With no RankPairs, each combo still gets one empty item, so index 0 always exists.
        c->addItems(set.RankPairs.isEmpty() ? QStringList{QString()} : set.RankPairs);
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("6- 5")) + 48);
        kaime->addWidget(c, i / 3, i % 3);
        cboUserKaime_[size_t(i)] = c;
        // The combo index is the vote for slot i + 1.
        connect(c, &QComboBox::currentIndexChanged, this, [this, i](int index) {
            if (!rendering_)
                props_.SetVote(i + 1, index);
        });
    }

    // Index 1 is the course rule and index 0 the frame rule; the index goes to SetEqualType
    // unchanged.
    optEqualType_[1] = new QRadioButton(QStringLiteral("指数が同順の場合はコースを優先"), this);
    optEqualType_[0] = new QRadioButton(QStringLiteral("指数が同順の場合は枠番を優先"), this);
    chkAscending_ = new QCheckBox(QStringLiteral("ﾕｰｻﾞｰ指数の小さいものを上位"), this);
    optEqualType_[0]->setObjectName(QStringLiteral("optEqualType0"));
    optEqualType_[1]->setObjectName(QStringLiteral("optEqualType1"));
    chkAscending_->setObjectName(QStringLiteral("chkAscending"));
    for (int i = 0; i < 2; ++i)
        connect(optEqualType_[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !rendering_)
                props_.SetEqualType(i);
        });
    connect(chkAscending_, &QCheckBox::toggled, this, [this](bool on) {
        if (!rendering_)
            props_.SetAscending(on);
    });

    cmdOk_ = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdOk_->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdOk_->setDefault(true);
    auto* okRow = new QHBoxLayout;
    okRow->addStretch(1);
    for (QPushButton* b : {cmdOk_, cmdCancel_}) {
        b->setMinimumWidth(qMax(b->sizeHint().width(), 88));
        okRow->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(nameRow);
    layout->addLayout(commandRow);
    layout->addWidget(fraDefinition);
    layout->addWidget(fraFormat);
    layout->addWidget(fraKaime);
    layout->addWidget(optEqualType_[1]);
    layout->addWidget(optEqualType_[0]);
    layout->addWidget(chkAscending_);
    layout->addSpacing(6);
    layout->addLayout(okRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Six name entries, 0..5, whose texts are refreshed on every render.
    for (int i = 0; i <= 5; ++i)
        cboName_->addItem(props_.ItemText(i));
    connect(cboName_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (rendering_)
            return;
        // render follows so every widget shows the newly selected entry.
        props_.Select(index);
        render();
    });
    connect(cmdDefault_, &QPushButton::clicked, this, [this] {
        props_.MakeDefault();
        render();
    });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] {
        // Called with an empty string; the dialog redraws only when Delete returns true.
        if (props_.Delete(ui_, QString()))
            render();
    });
    connect(cmdEdit_, &QPushButton::clicked, this, &frmUserSisu::edit);
    connect(cmdOk_, &QPushButton::clicked, this, &frmUserSisu::confirm);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

    render();
}

void frmUserSisu::render()
{
    rendering_ = true;
    const UserSisuProperties::View v = props_.view();
    for (int i = 0; i <= 5; ++i)
        cboName_->setItemText(i, props_.ItemText(i));
    // Runs under rendering_, so the index handler does not call Select again.
    cboName_->setCurrentIndex(props_.selected());
    lblDefault_->setVisible(v.isDefault);
    lblDefinition_->setText(v.definition);
    lblFormat_->setText(v.format);
    for (int k = 0; k < 6; ++k) {
        // A stored vote beyond the combo's item count shows as item 0.
        cboUserKaime_[size_t(k)]->setCurrentIndex(v.votes[size_t(k)] < cboUserKaime_[size_t(k)]->count() ? v.votes[size_t(k)] : 0);
        cboUserKaime_[size_t(k)]->setEnabled(v.slotEnabled);
    }
    // equalType indexes the two-element array, so it must be 0 or 1.
    optEqualType_[size_t(v.equalType)]->setChecked(true);
    chkAscending_->setChecked(v.ascending);
    for (QWidget* w : {static_cast<QWidget*>(optEqualType_[0]), static_cast<QWidget*>(optEqualType_[1]),
                       static_cast<QWidget*>(chkAscending_)})
        w->setEnabled(v.slotEnabled);
    cmdEdit_->setEnabled(v.editEnabled);
    cmdDelete_->setEnabled(v.deleteEnabled);
    rendering_ = false;
}

void frmUserSisu::edit()
{
    const int slot = props_.selected();
    // Entry 0 has no formula to edit.
    if (slot < 1)
        return;
    {
        // The block destroys the editor before TakeEdited reads set_.
        frmUserSisuSetting editor(set_, slot, ui_, this);
        runEditor(editor);
    }
    // TakeEdited copies the editor's changes from set_ into the working copy.
    props_.TakeEdited(set_);
    render();
}

void frmUserSisu::confirm()
{
    // The definitions are in use from now on either way; a file that could not be written is
    // said, not passed over.
    if (!props_.Confirm(set_, usersFile_))
        ui_.ShowMessage(QStringLiteral("ユーザー指数ファイルに書き込めませんでした。\r\n") + usersFile_, MsgIcon::Warning);
    accept();
}

void frmUserSisu::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Placed after the base class has shown the dialog.
    PlaceUserSisuDialog(this);
}
