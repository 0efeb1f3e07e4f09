/*
 * Asks for the folder the downloaded archives are saved in. The dialog holds a line edit prefilled
 * with the current folder, a browse button, and OK and Cancel, which close it with accept or
 * reject. The caller reads Folder() afterwards, and a blank field shows the default folder as
 * placeholder text and in the note below.
 */
#include "gui/windows/frmDownloadProperty.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmDownloadProperty::frmDownloadProperty(const QString& folder, const QString& defaultFolder, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDownloadProperty"));
    setWindowTitle(QStringLiteral("ダウンロードのプロパティ"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    // The default chooser opens the platform folder dialog. The browse click calls whatever
    // chooseFolder holds at click time, so a replacement set after construction takes effect.
    chooseFolder = [this](const QString& start) {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("保存先のフォルダ"), start);
    };

    txtFolder_ = new QLineEdit(folder, this);
    txtFolder_->setObjectName(QStringLiteral("txtFolder"));
    txtFolder_->setMinimumWidth(360);
    txtFolder_->setPlaceholderText(defaultFolder);
    auto* browse = new QPushButton(QStringLiteral("参照(&B)..."), this);
    browse->setObjectName(QStringLiteral("cmdBrowse"));
    connect(browse, &QPushButton::clicked, this, [this, defaultFolder] {
        // Browsing starts from the entered folder, or from defaultFolder when the trimmed field is
        // blank. An empty result, as on cancel, leaves the field unchanged.
        const QString start = Folder().isEmpty() ? defaultFolder : Folder();
        const QString chosen = chooseFolder(start);
        if (!chosen.isEmpty())
            txtFolder_->setText(chosen);
    });
    auto* row = new QHBoxLayout;
    row->addWidget(txtFolder_, 1);
    row->addWidget(browse);

    auto* note = new QLabel(QStringLiteral("空欄のときは %1 に保存します。").arg(defaultFolder), this);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* caption = new QLabel(QStringLiteral("番組ファイルと競走成績ファイルの保存先(&F):"), this);
    caption->setBuddy(txtFolder_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addLayout(row);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

QString frmDownloadProperty::Folder() const
{
    return txtFolder_->text().trimmed();
}
