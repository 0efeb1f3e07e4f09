#pragma once
// The back-test run: every race of a date range with a result, forecast as the desktop would
// have the evening before (the day's program, the racer file edition current on that date,
// the meeting's earlier days' results, the chosen forecast data table, no before-race
// information), then settled against the day's results. The forecast of a day only ever sees
// files of earlier days: each day runs in a program folder of its own that holds nothing else.
#include "backtest/measures.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

struct BacktestOptions {
    QString Folder; // the archive: "bYYMMDD", "kYYMMDD" (.txt or .lzh), "fanYYMM" racer files
    QDate From, To;
    QString VdataFile;  // forecast data table; empty for none
    QString UserIndexFile; // user index definitions ("Users.qvl"); empty for none
    int UserIndex = 0;  // 1..5, 0 for no user index bets
    int Threads = 2;
};

struct BacktestRun {
    bool Ok = false;
    QString Error;    // Japanese, for the user
    bool Cancelled = false;
    // The forecast data table's own period ("yyyy/MM/dd-yyyy/MM/dd", from its ".period" file)
    // and whether it overlaps the tested range. LeakKnown is false when the table's period is
    // not recorded.
    QString VdataPeriod;
    bool LeakKnown = false;
    bool Leak = false;
    QString RacerFiles; // editions used, e.g. "fan2004"
    QStringList EmptyDays; // days with both files whose files gave no race ("yyyy/MM/dd")
    QVector<RaceOutcome> Races; // date, stadium, race order
    BacktestSummary Summary;
};

// `progress(daysDone, days)` is called from the worker threads; `cancel` is read between races.
BacktestRun RunBacktest(const BacktestOptions& options, const std::function<void(int, int)>& progress = {},
                        const std::atomic<bool>* cancel = nullptr);

// The forecasts of one day as the back-test makes them, settled: exposed for the tests.
QVector<RaceOutcome> BacktestDay(const BacktestOptions& options, const QDate& day, const std::atomic<bool>* cancel = nullptr);

// The racer file edition ("fanYYMM") in use on `day`: the newest whose counting period ended
// before the month of `day` (edition YYMM is in use from the first day of the next month).
QString RacerFileFor(const QString& folder, const QDate& day);

// Writes "<vdataFile>.period" for a table built from races of from..to (VdataPeriodBytes).
bool WriteVdataPeriod(const QString& vdataFile, const QDate& from, const QDate& to);
QByteArray VdataPeriodBytes(const QDate& from, const QDate& to);
