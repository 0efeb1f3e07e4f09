/*
 * Provides the two windows of an archive fetch. frmArchiveFetch collects a period and a folder
 * and, on every change to either, reruns refresh, which writes the explanatory note and enables
 * the fetch button only when the range and folder are usable. frmArchiveProgress runs
 * FetchArchives on a worker thread while a local event loop keeps the window responsive. The
 * worker's progress steps are posted back to the window's thread, and cancel_ is shared with the
 * worker as the stop flag.
 */
#include "gui/windows/frmArchiveFetch.h"
#include "gui/windows/progresssetup.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

frmArchiveFetch::frmArchiveFetch(const QDate& from, const QDate& to, const QString& folder, const QDate& latest, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmArchiveFetch"));
    setWindowTitle(QStringLiteral("過去データの取得"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    // The Browse button calls this with the current folder; replacing it lets the dialog run
    // without a native folder picker.
    chooseFolder = [this](const QString& start) {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("保存先のフォルダ"), start);
    };

    dtpFrom_ = new QDateEdit(from, this);
    dtpTo_ = new QDateEdit(to, this);
    for (QDateEdit* d : {dtpFrom_, dtpTo_}) {
        d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        d->setCalendarPopup(true);
        // Both dates are capped at `latest`, so neither end of the period can pass it.
        d->setMaximumDate(latest);
        connect(d, &QDateEdit::dateChanged, this, &frmArchiveFetch::refresh);
    }
    dtpFrom_->setObjectName(QStringLiteral("dtpFrom"));
    dtpTo_->setObjectName(QStringLiteral("dtpTo"));
    // The field shows native separators; Folder() converts back to '/'.
    txtFolder_ = new QLineEdit(QDir::toNativeSeparators(folder), this);
    txtFolder_->setObjectName(QStringLiteral("txtFolder"));
    txtFolder_->setMinimumWidth(360);
    connect(txtFolder_, &QLineEdit::textChanged, this, &frmArchiveFetch::refresh);
    auto* browse = new QPushButton(QStringLiteral("参照(&B)..."), this);
    browse->setObjectName(QStringLiteral("cmdBrowse"));
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen = chooseFolder(Folder());
        // An empty result means the picker was cancelled, so the field keeps its text.
        if (!chosen.isEmpty())
            txtFolder_->setText(QDir::toNativeSeparators(chosen));
    });

    auto* period = new QHBoxLayout;
    period->addWidget(dtpFrom_);
    period->addWidget(new QLabel(QStringLiteral("～"), this));
    period->addWidget(dtpTo_);
    period->addStretch();
    auto* grid = new QGridLayout;
    auto* lblPeriod = new QLabel(QStringLiteral("期間(&P):"), this);
    lblPeriod->setBuddy(dtpFrom_);
    auto* lblFolder = new QLabel(QStringLiteral("保存先(&F):"), this);
    lblFolder->setBuddy(txtFolder_);
    grid->addWidget(lblPeriod, 0, 0);
    grid->addLayout(period, 0, 1, 1, 2);
    grid->addWidget(lblFolder, 1, 0);
    grid->addWidget(txtFolder_, 1, 1);
    grid->addWidget(browse, 1, 2);
    grid->setColumnStretch(1, 1);

    lblNote_ = new QLabel(this);
    lblNote_->setObjectName(QStringLiteral("lblNote"));
    lblNote_->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    cmdOk_ = buttons->button(QDialogButtonBox::Ok);
    cmdOk_->setText(QStringLiteral("取得"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(lblNote_);
    layout->addWidget(buttons);
    // Run once before the dialog is shown, so the note and the button already match the starting
    // values.
    refresh();
}

QDate frmArchiveFetch::From() const
{
    return dtpFrom_->date();
}

QDate frmArchiveFetch::To() const
{
    return dtpTo_->date();
}

QString frmArchiveFetch::Folder() const
{
    return QDir::fromNativeSeparators(txtFolder_->text().trimmed());
}

void frmArchiveFetch::refresh()
{
    // An empty string means the range is acceptable; the folder is only checked once the range
    // passes, so a range error is the message shown first.
    QString note = ArchiveRangeError(From(), To());
    if (note.isEmpty() && Folder().isEmpty())
        note = QStringLiteral("保存先のフォルダを入力してください。");
    const bool ok = note.isEmpty();
    if (ok) {
        // The period is inclusive: 2024/01/01 to 2024/01/03 gives 3 days and 6 files, a program
        // and a result per day.
        const qint64 days = From().daysTo(To()) + 1;
        note = QStringLiteral("%1日分の番組表と競走成績（%2 ファイル）、前の%3日の競走成績（今節成績のため）と、"
                              "その期間のファン手帳 %4 件を取得します。保存先に既にあるファイルは取得しません。")
                   .arg(days)
                   .arg(days * 2)
                   .arg(kEarlierResultsDays)
                   .arg(FanEditionsCovering(From(), To()).size());
    }
    lblNote_->setText(note);
    // The fetch button is enabled exactly when no error note was set.
    cmdOk_->setEnabled(ok);
}

frmArchiveProgress::frmArchiveProgress(QWidget* parent) : QProgressDialog(parent)
{
    SetUpCancellableProgress(*this, QStringLiteral("frmArchiveProgress"), QStringLiteral("過去データの取得"), 420, cancel_);
}

ArchiveFetchRun frmArchiveProgress::Run(ArchiveFetchRequest request)
{
    // Cleared first so that a cancel from an earlier run does not stop this one.
    cancel_ = false;
    setRange(0, 1);
    setValue(0);
    setLabelText(QStringLiteral("保存先にあるファイルを確かめています"));
    request.cancel = &cancel_;
    QPointer<frmArchiveProgress> self(this);
    // Called on the worker thread; widgets may only be touched on the window's thread, so each
    // step is queued there.
    request.progress = [self](const ArchiveFetchProgress& p) {
        // From the worker: hand the step to the window's thread.
        QMetaObject::invokeMethod(
            self.data(),
            [self, p] {
                // After cancelling, steps still in the queue no longer change the display.
                if (!self || self->cancel_)
                    return;
                // max(1, total) keeps the range non-empty when total is 0, and done is clamped
                // into it: total 0, done 0 gives range 0..1 at 0.
                self->setRange(0, std::max(1, p.total));
                self->setValue(std::min(p.done, std::max(1, p.total)));
                self->setLabelText(ArchiveFetchProgressText(p));
                Q_EMIT self->stepShown(p.done, p.checking);
            },
            Qt::QueuedConnection);
    };

    ArchiveFetchRun run;
    QEventLoop loop;
    // `run` is written by the worker and read here only after wait(); the request is copied into
    // the thread.
    QThread* worker = QThread::create([&run, request] { run = FetchArchives(request); });
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    show();
    worker->start();
    loop.exec(); // the window (and the cancel button) stays live
    // The loop can quit on the finished signal before the thread has fully ended, so it is joined
    // before being deleted and before `run` is read.
    worker->wait();
    delete worker;
    // The bar is shown full before the window hides.
    setValue(maximum());
    hide();
    return run;
}
