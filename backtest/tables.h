#pragma once
// The back-test's tables as rows of text, the same for the window, the CSV files and the
// command-line summary.
#include "backtest/measures.h"

#include <QStringList>
#include <QVector>

struct BacktestTable {
    QString Name;    // file name without extension: "forecasters", "entry", "bets", "races"
    QString Caption; // the window's tab caption
    QStringList Header;
    QVector<QStringList> Rows;
    // Columns holding numbers (sorted as numbers in the window).
    QVector<bool> Numeric;
};

QVector<BacktestTable> BacktestTables(const BacktestSummary& summary, const QVector<RaceOutcome>& races);

// CSV text (CP932, CR LF) of a table; fields with a comma or a quote are quoted.
QByteArray TableCsv(const BacktestTable& table);

// A rate in percent with one decimal ("37.5"); "" when nothing was counted.
QString Percent(int64_t part, int64_t whole);
