#pragma once
// The back-test window ("成績検証"): the archive folder, the period and the forecast data table,
// the run in the background with progress and cancel, the tables (sortable, each exported as
// CSV) and the cumulative profit of every bet list. The run and the tables are GUI-free
// (app/backtestrun.h, backtest/tables.h); this window only shows them.
#include "app/backtestrun.h"
#include "backtest/tables.h"

#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QThread;

class frmBacktest : public QWidget {
    Q_OBJECT
public:
    // `folder`: the archive folder offered first; `vdata`: the forecast data table offered first.
    frmBacktest(const QString& folder, const QString& vdata, QWidget* parent = nullptr);
    ~frmBacktest() override;

    QLineEdit* txtFolder() const { return txtFolder_; }
    QLineEdit* txtVdata() const { return txtVdata_; }
    QDateEdit* dtpFrom() const { return dtpFrom_; }
    QDateEdit* dtpTo() const { return dtpTo_; }
    QPushButton* cmdRun() const { return cmdRun_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }
    QTabWidget* tabs() const { return tabs_; }
    QTableWidget* table(int index) const; // in the order of BacktestTables
    bool Running() const { return thread_ != nullptr; }
    QPushButton* cmdFetch() const { return cmdFetch_; }

    // Offers "過去データの取得..." for the folder and period shown: `fetch` runs the command and
    // returns the folder it filled (empty when cancelled), which the window then shows.
    void SetArchiveFetch(std::function<QString(const QString& folder, const QDate& from, const QDate& to)> fetch);

    // Exports the table of tab `index` to `path`; false with the reason in the status line.
    bool ExportCsv(int index, const QString& path);

Q_SIGNALS:
    void finished();

protected:
    void closeEvent(class QCloseEvent* event) override;

private:
    void start();
    void cancel();
    void done(const BacktestRun& run);
    void showRun();
    void exportCurrent();
    void showChart();

    QLineEdit* txtFolder_;
    QLineEdit* txtVdata_;
    QDateEdit* dtpFrom_;
    QDateEdit* dtpTo_;
    QPushButton* cmdRun_;
    QPushButton* cmdCancel_;
    QPushButton* cmdExport_;
    QPushButton* cmdFetch_;
    std::function<QString(const QString&, const QDate&, const QDate&)> fetch_;
    QProgressBar* progress_;
    QLabel* lblStatus_;
    QTabWidget* tabs_;
    QVector<QTableWidget*> tables_;
    QWidget* chartTab_ = nullptr;

    QThread* thread_ = nullptr;
    std::atomic<bool> cancel_{false};
    BacktestRun run_;
    QVector<BacktestTable> tableData_;
};
