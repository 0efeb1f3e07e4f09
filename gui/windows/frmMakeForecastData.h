#pragma once
// The progress window of "予想データを作成": the tables are built on a worker thread while this
// window shows how far it got; "キャンセル" stops the build and leaves the tables as they were.
#include "app/forecasttables.h"

#include <QProgressDialog>
#include <atomic>

class ProgramFolder;

class frmMakeForecastData : public QProgressDialog {
    Q_OBJECT
public:
    explicit frmMakeForecastData(QWidget* parent = nullptr);

    // Builds from `downloadFolder` into the program folder and returns the outcome once the
    // worker has finished; the window stays open, and responsive, meanwhile.
    ForecastTablesResult Run(const QString& downloadFolder, const ProgramFolder& folder);

Q_SIGNALS:
    void stepped(int percent); // in the window's thread, as the build moves on

private:
    std::atomic<bool> cancel_{false};
};
