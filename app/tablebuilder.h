#pragma once
// Builds the forecast data table ("VDATA.QVL") and the stadium data file ("KDATA.QVL") from the
// user's own race programs and results, for when no published edition is at hand.
#include "engine/forecastdata.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

struct TableBuildStats {
    int programFiles = 0; // race program files read
    int resultFiles = 0;  // results files read
    int races = 0;        // races with a winner that were counted
    int stadiums = 0;     // stadiums with at least one counted race
    QStringList unreadFiles; // names of the files that did not extract or convert: left out
    QDate first, last;    // first and last day with a counted race
};

// Progress and cancel of a build that may run for a while on another thread: `step` is told
// (done, total) as each day or file is taken up, and a set `cancel` stops the walk, after
// which the build reports nothing counted.
struct TableBuildControl {
    std::function<void(int done, int total)> step;
    const std::atomic<bool>* cancel = nullptr;

    bool Cancelled() const { return cancel && cancel->load(); }
};

// Prior weight of the smoothing: a cell with n counted boats takes
// (wins + kPriorBoats * base) / (n + kPriorBoats), where base is the stadium's win share of
// that frame over all classes (or of every stadium, when the stadium has no race at all).
constexpr double kPriorBoats = 20.0;

// Reads every race program ("b"/"B" + yymmdd, .txt or .lzh) in `folder` with the results file of
// the same day ("k" + yymmdd), and fills `table` with the win percentage of each (stadium,
// frame, strength class). Only days from `from` to `to` are read (an invalid date leaves that
// end open), so a table for a back-test can be built from an earlier period. False when no
// race could be counted.
bool BuildForecastData(const QString& folder, ForecastDataTable& table, TableBuildStats* stats = nullptr,
                       const QDate& from = QDate(), const QDate& to = QDate(), const TableBuildControl& control = {});

// Reads every results file in `folder` and writes the stadium data file `out`: per stadium
// section "NN#" the keys "p-c" (the share of starts from entry course c that finished p-th,
// "0.0"), p, c = 1..6, and "LastUpdate" (today, "yyyy/MM/dd"). False when nothing was counted
// or the file cannot be written.
bool BuildStadiumData(const QString& folder, const QString& out, TableBuildStats* stats = nullptr);
// The same file's contents (CP932, CR LF); empty when nothing was counted or the build was
// cancelled.
QByteArray StadiumDataBytes(const QString& folder, TableBuildStats* stats = nullptr, const TableBuildControl& control = {});
