#pragma once
// "過去データの取得": the period and the folder of a race archive fetch, then the progress window
// that runs it on a worker thread with the time left and a cancel button. The fetch itself and
// its closing message are GUI-free (app/archivefetch.h).
#include "app/archivefetch.h"

#include <QDialog>
#include <QProgressDialog>
#include <atomic>
#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class frmArchiveFetch : public QDialog {
    Q_OBJECT
public:
    // `latest`: the last day that can be chosen (tomorrow's program is published the day before).
    frmArchiveFetch(const QDate& from, const QDate& to, const QString& folder, const QDate& latest, QWidget* parent = nullptr);

    QDate From() const;
    QDate To() const;
    QString Folder() const; // as entered, blanks trimmed

    QDateEdit* dtpFrom() const { return dtpFrom_; }
    QDateEdit* dtpTo() const { return dtpTo_; }
    QLineEdit* txtFolder() const { return txtFolder_; }
    QPushButton* cmdOk() const { return cmdOk_; }
    QLabel* lblNote() const { return lblNote_; }

    // Tests replace the folder dialog (returns the chosen folder or empty).
    std::function<QString(const QString& start)> chooseFolder;

private:
    void refresh();

    QDateEdit* dtpFrom_;
    QDateEdit* dtpTo_;
    QLineEdit* txtFolder_;
    QPushButton* cmdOk_ = nullptr;
    QLabel* lblNote_;
};

class frmArchiveProgress : public QProgressDialog {
    Q_OBJECT
public:
    explicit frmArchiveProgress(QWidget* parent = nullptr);

    // Runs the fetch (its cancel and progress are set here) and returns once the worker has
    // finished; the window stays open and responsive meanwhile.
    ArchiveFetchRun Run(ArchiveFetchRequest request);

Q_SIGNALS:
    void stepShown(int done, bool checking); // in the window's thread, after each step is shown

private:
    std::atomic<bool> cancel_{false};
};
