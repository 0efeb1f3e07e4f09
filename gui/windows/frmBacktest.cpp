/*
 * Implements the back-test window. start copies the inputs into options and runs RunBacktest on a
 * QThread. The worker's progress and its result are posted to the window's thread, where done
 * joins the thread, restores the buttons and, on success only, stores the run and rebuilds the
 * tabs. The tables come from BacktestTables and are kept in tableData_, in the same order as the
 * first tabs, so a tab index doubles as the table index for CSV export; the profit chart is always
 * the last tab. cancel_ is the stop flag shared with the worker, and thread_ being non-null marks
 * a run under way.
 */
#include "gui/windows/frmBacktest.h"

#include "platform/fileio.h"

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

// A cell that sorts by its number when the column holds numbers.
class NumberItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    // Both numeric: numeric order, so "9" sorts before "10"; one numeric: the number comes first;
    // neither: the default text order.
    bool operator<(const QTableWidgetItem& other) const override
    {
        bool a = false, b = false;
        const double x = text().toDouble(&a);
        const double y = other.text().toDouble(&b);
        if (a && b)
            return x < y;
        if (a != b)
            return a; // numbers before blanks
        return QTableWidgetItem::operator<(other);
    }
};

} // namespace

frmBacktest::frmBacktest(const QString& folder, const QString& vdata, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmBacktest"));
    setWindowTitle(QStringLiteral("成績検証"));
    auto* grid = new QGridLayout;
    txtFolder_ = new QLineEdit(folder);
    txtVdata_ = new QLineEdit(vdata);
    auto* browseFolder = new QPushButton(QStringLiteral("参照..."));
    auto* browseVdata = new QPushButton(QStringLiteral("参照..."));
    cmdFetch_ = new QPushButton(QStringLiteral("過去データの取得..."));
    // Hidden until SetArchiveFetch supplies a command.
    cmdFetch_->setVisible(false);
    dtpFrom_ = new QDateEdit(QDate(2024, 1, 1));
    dtpTo_ = new QDateEdit(QDate(2024, 1, 6));
    for (QDateEdit* d : {dtpFrom_, dtpTo_}) {
        d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        d->setCalendarPopup(true);
    }
    cmdRun_ = new QPushButton(QStringLiteral("実行"));
    cmdCancel_ = new QPushButton(QStringLiteral("中止"));
    // Cancel is only enabled during a run, and Export only once a run has produced tables.
    cmdCancel_->setEnabled(false);
    cmdExport_ = new QPushButton(QStringLiteral("CSV出力..."));
    cmdExport_->setEnabled(false);
    progress_ = new QProgressBar;
    progress_->setRange(0, 1);
    progress_->setValue(0);
    lblStatus_ = new QLabel;
    grid->addWidget(new QLabel(QStringLiteral("過去データのフォルダ")), 0, 0);
    grid->addWidget(txtFolder_, 0, 1, 1, 3);
    grid->addWidget(browseFolder, 0, 4);
    grid->addWidget(cmdFetch_, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("予想データ")), 1, 0);
    grid->addWidget(txtVdata_, 1, 1, 1, 3);
    grid->addWidget(browseVdata, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("期間")), 2, 0);
    auto* period = new QHBoxLayout;
    period->addWidget(dtpFrom_);
    period->addWidget(new QLabel(QStringLiteral("～")));
    period->addWidget(dtpTo_);
    period->addStretch();
    period->addWidget(cmdRun_);
    period->addWidget(cmdCancel_);
    period->addWidget(cmdExport_);
    grid->addLayout(period, 2, 1, 1, 5);
    grid->addWidget(progress_, 3, 0, 1, 6);
    grid->addWidget(lblStatus_, 4, 0, 1, 6);
    grid->setColumnStretch(1, 1);

    tabs_ = new QTabWidget;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(tabs_, 1);
    resize(1200, 760);

    connect(browseFolder, &QPushButton::clicked, this, [this] {
        const QString d = QFileDialog::getExistingDirectory(this, QStringLiteral("過去データのフォルダ"), txtFolder_->text());
        if (!d.isEmpty())
            txtFolder_->setText(d);
    });
    connect(browseVdata, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("予想データ"), txtVdata_->text(),
                                                       QStringLiteral("予想データ (*.QVL *.qvl);;すべてのファイル (*)"));
        if (!f.isEmpty())
            txtVdata_->setText(f);
    });
    connect(cmdFetch_, &QPushButton::clicked, this, [this] {
        // Without a fetch command, or during a run, the click does nothing.
        if (!fetch_ || thread_)
            return;
        const QString filled = fetch_(txtFolder_->text().trimmed(), dtpFrom_->date(), dtpTo_->date());
        // An empty return means the fetch was cancelled, and the folder field is left as it was.
        if (!filled.isEmpty())
            txtFolder_->setText(filled);
    });
    connect(cmdRun_, &QPushButton::clicked, this, &frmBacktest::start);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmBacktest::cancel);
    connect(cmdExport_, &QPushButton::clicked, this, &frmBacktest::exportCurrent);
}

frmBacktest::~frmBacktest()
{
    // The worker sees the flag, is waited for, and then its thread is deleted, so no run outlives
    // the window.
    cancel();
    if (thread_) {
        thread_->wait();
        delete thread_;
    }
}

void frmBacktest::SetArchiveFetch(std::function<QString(const QString&, const QDate&, const QDate&)> fetch)
{
    fetch_ = std::move(fetch);
    cmdFetch_->setVisible(bool(fetch_));
}

QTableWidget* frmBacktest::table(int index) const
{
    // Returns null outside the tables of the last successful run.
    return index >= 0 && index < tables_.size() ? tables_.at(index) : nullptr;
}

void frmBacktest::closeEvent(QCloseEvent* event)
{
    // A run under way stops first; the window closes once its thread has ended.
    cancel();
    // Blocks until the worker has returned after seeing the cancel flag.
    if (thread_)
        thread_->wait();
    event->accept();
}

void frmBacktest::start()
{
    // Only one run at a time.
    if (thread_)
        return;
    // The options are copied into the thread, so editing the fields during a run does not affect
    // it.
    BacktestOptions o;
    o.Folder = txtFolder_->text().trimmed();
    o.VdataFile = txtVdata_->text().trimmed();
    o.From = dtpFrom_->date();
    o.To = dtpTo_->date();
    cancel_ = false;
    cmdRun_->setEnabled(false);
    cmdFetch_->setEnabled(false);
    cmdCancel_->setEnabled(true);
    cmdExport_->setEnabled(false);
    // A 0..0 range shows a busy bar until the first progress step sets a real range.
    progress_->setRange(0, 0);
    lblStatus_->setText(QStringLiteral("成績検証を実行しています ..."));
    // RunBacktest runs on the worker; both its progress callback and its result are posted with
    // queued invocations, so the widgets are only updated on the window's thread.
    thread_ = QThread::create([this, o] {
        const BacktestRun run = RunBacktest(
            o,
            [this](int doneDays, int days) {
                QMetaObject::invokeMethod(this, [this, doneDays, days] {
                    progress_->setRange(0, days);
                    progress_->setValue(doneDays);
                }, Qt::QueuedConnection);
            },
            &cancel_);
        // The run is copied into the queued call, so it stays valid after the worker's stack is
        // gone.
        QMetaObject::invokeMethod(this, [this, run] { done(run); }, Qt::QueuedConnection);
    });
    thread_->start();
}

void frmBacktest::cancel()
{
    cancel_ = true;
}

void frmBacktest::done(const BacktestRun& run)
{
    if (thread_) {
        // done() can arrive just before the worker's thread has fully ended, so it is joined
        // first; clearing thread_ allows the next start().
        thread_->wait();
        delete thread_;
        thread_ = nullptr;
    }
    cmdRun_->setEnabled(true);
    cmdFetch_->setEnabled(true);
    cmdCancel_->setEnabled(false);
    progress_->setRange(0, 1);
    progress_->setValue(run.Ok ? 1 : 0);
    // A cancelled or failed run leaves the previous results, tables and export as they were.
    if (run.Cancelled) {
        lblStatus_->setText(QStringLiteral("中止しました。"));
    } else if (!run.Ok) {
        lblStatus_->setText(run.Error);
    } else {
        run_ = run;
        showRun();
    }
    Q_EMIT finished();
}

void frmBacktest::showRun()
{
    QString status = QStringLiteral("%1日 %2レース").arg(run_.Summary.Days).arg(run_.Races.size());
    if (!run_.RacerFiles.isEmpty())
        status += QStringLiteral("　選手データ %1").arg(run_.RacerFiles);
    // The leak warning needs a known forecast period; an unknown period is only reported when a
    // forecast file was named.
    if (run_.LeakKnown && run_.Leak)
        status += QStringLiteral("　※予想データ (%1) は検証期間のレースを含みます").arg(run_.VdataPeriod);
    else if (!run_.LeakKnown && !txtVdata_->text().trimmed().isEmpty())
        status += QStringLiteral("　※予想データの集計期間が不明です");
    if (!run_.EmptyDays.isEmpty())
        status += QStringLiteral("　読めなかった日: %1").arg(run_.EmptyDays.join(QLatin1Char(' ')));
    lblStatus_->setText(status);

    // QTabWidget::clear removes the pages without deleting them, so the old tables and the chart
    // are deleted here.
    tabs_->clear();
    qDeleteAll(tables_);
    tables_.clear();
    delete chartTab_;
    chartTab_ = nullptr;
    // Kept for export: tab i shows tableData_[i].
    tableData_ = BacktestTables(run_.Summary, run_.Races);
    for (const BacktestTable& t : tableData_) {
        auto* w = new QTableWidget(int(t.Rows.size()), int(t.Header.size()));
        w->setObjectName(t.Name);
        w->setHorizontalHeaderLabels(t.Header);
        w->setEditTriggers(QAbstractItemView::NoEditTriggers);
        w->verticalHeader()->setVisible(false);
        for (int r = 0; r < t.Rows.size(); ++r) {
            for (int c = 0; c < t.Header.size(); ++c) {
                // Columns past the end of Numeric count as text, and value(c) gives an empty cell
                // for a short row.
                const bool number = c < t.Numeric.size() && t.Numeric.at(c);
                auto* item = number ? new NumberItem(t.Rows.at(r).value(c)) : new QTableWidgetItem(t.Rows.at(r).value(c));
                if (number)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                w->setItem(r, c, item);
            }
        }
        // Sorting is switched on only after filling, so rows are not reordered while items are
        // being inserted.
        w->setSortingEnabled(true);
        w->resizeColumnsToContents();
        tables_.append(w);
        tabs_->addTab(w, t.Caption);
    }
    showChart();
    cmdExport_->setEnabled(true);
}

void frmBacktest::showChart()
{
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("累積収支（円）"));
    auto* x = new QValueAxis;
    x->setTitleText(QStringLiteral("レース"));
    x->setLabelFormat(QStringLiteral("%d"));
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    double lo = 0, hi = 0;
    qsizetype n = 0;
    // A list is left out when it has no profit points or placed no bets in the first group.
    for (int l = 0; l < kBetLists; ++l) {
        const QVector<int64_t>& profit = run_.Summary.Profit[size_t(l)];
        if (profit.isEmpty() || (run_.Summary.Groups.value(0).Lists[size_t(l)].Bets == 0))
            continue;
        auto* s = new QLineSeries;
        s->setName(BetListName(l));
        // One colour per list: the chart theme repeats its colours after five lines.
        static const QRgb colours[kBetLists] = {0x1f77b4, 0xff7f0e, 0x2ca02c, 0xd62728, 0x9467bd, 0x8c564b, 0xe377c2};
        s->setColor(QColor(colours[l]));
        // A few hundred points per line are enough to see the course of a year.
        const qsizetype step = std::max<qsizetype>(1, profit.size() / 800);
        // Thins a long line: 2000 points give a step of 2, so points 1, 3, ... 1999 are plotted,
        // followed by the last one at x = 2000.
        for (qsizetype i = 0; i < profit.size(); i += step) {
            s->append(double(i + 1), double(profit.at(i)));
            // lo and hi start at 0, so the y axis always includes zero.
            lo = std::min(lo, double(profit.at(i)));
            hi = std::max(hi, double(profit.at(i)));
        }
        // Always ends the line on the final cumulative value, even when the step skipped it.
        s->append(double(profit.size()), double(profit.last()));
        n = std::max(n, profit.size());
        chart->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
    }
    x->setRange(0, double(std::max<qsizetype>(1, n)));
    // With every value at 0, lo and hi are both 0 and the range becomes 0..1.
    y->setRange(lo, hi > lo ? hi : lo + 1);
    y->applyNiceNumbers();
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    chartTab_ = view;
    tabs_->addTab(view, QStringLiteral("累積収支"));
}

bool frmBacktest::ExportCsv(int index, const QString& path)
{
    // The chart tab's index is tableData_.size(), so it is rejected here.
    if (index < 0 || index >= tableData_.size())
        return false;
    // On failure the method returns false and the status line names the path.
    if (!WriteFileAtomic(path, TableCsv(tableData_.at(index)))) {
        lblStatus_->setText(QStringLiteral("ファイルに書き込めません。 ") + path);
        return false;
    }
    lblStatus_->setText(QStringLiteral("CSVファイルに出力しました。 ") + path);
    return true;
}

void frmBacktest::exportCurrent()
{
    const int index = tabs_->currentIndex();
    if (index < 0 || index >= tableData_.size()) {
        lblStatus_->setText(QStringLiteral("表のタブを選んでください。"));
        return;
    }
    // The suggested file name is the table's Name plus ".csv".
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("CSV出力"), tableData_.at(index).Name + QStringLiteral(".csv"),
                                                      QStringLiteral("CSV (*.csv)"));
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty())
        ExportCsv(index, path);
}
