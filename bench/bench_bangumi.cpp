// A whole day's race program: conversion, the stadium table and the load of every racing
// stadium, beside the bare read and decode of the same file.
#include "common/cp932.h"
#include "datafiles/bangumifile.h"
#include "platform/fileio.h"
#include "platform/programfolder.h"
#include "platform/ui.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString kDay = QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/real/program/B240103.TXT");

void BM_ReadAndDecode(benchmark::State& state)
{
    for (auto _ : state) {
        QByteArray bytes;
        if (!ReadFileBytes(kDay, &bytes)) {
            state.SkipWithError("missing B240103.TXT");
            return;
        }
        const QStringList lines = DecodeLines(bytes);
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(BM_ReadAndDecode)->Unit(benchmark::kMillisecond);

// Each iteration repeats the whole day: FileConv converts the program into the temporary folder,
// KaisaiCheck fills the stadium table, then FileLoad runs for every stadium code 1 to 24 whose
// table entry is not empty.
void BM_WholeDayProgram(benchmark::State& state)
{
    QTemporaryDir dir;
    ProgramFolder folder(dir.path());
    SilentUi ui;
    cBangumiFile bangumi(folder);
    int stadiums = 0;
    for (auto _ : state) {
        // Only a failed conversion stops the benchmark here; failures of the later steps do not
        // break the loop and are caught after it through the SilentUi's message count.
        if (!OkOrShow(ui, bangumi.FileConv(kDay))) {
            state.SkipWithError("FileConv failed");
            return;
        }
        KaisaiTable table;
        OkOrShow(ui, bangumi.KaisaiCheck(table));
        // Reset on each iteration so the counter reports the stadiums of one day, not a running
        // total.
        stadiums = 0;
        for (int c = 1; c <= 24; ++c) {
            if (table[size_t(c)].isEmpty())
                continue;
            // The code is passed as two digits, for example 5 becomes "05" and 24 stays "24".
            OkOrShow(ui, bangumi.FileLoad(QString::number(c).rightJustified(2, QLatin1Char('0'))));
            benchmark::DoNotOptimize(bangumi.ParticipationNumbers());
            ++stadiums;
        }
    }
    // Any message shown during the run, from any step, marks the whole result as invalid rather
    // than letting a partial load pass as a fast one.
    if (ui.messages != 0)
        state.SkipWithError("a load showed a message");
    state.counters["stadiums"] = stadiums;
}
BENCHMARK(BM_WholeDayProgram)->Unit(benchmark::kMillisecond);

// The three steps one by one, to see where the time goes.
void BM_Step(benchmark::State& state)
{
    // The conversion and the stadium table are made once before timing, so step 1 reconverts over
    // an existing program, step 2 reads a converted program, and step 3 loads from the table built
    // here.
    QTemporaryDir dir;
    ProgramFolder folder(dir.path());
    SilentUi ui;
    cBangumiFile bangumi(folder);
    OkOrShow(ui, bangumi.FileConv(kDay));
    KaisaiTable table;
    OkOrShow(ui, bangumi.KaisaiCheck(table));
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            OkOrShow(ui, bangumi.FileConv(kDay));
            break;
        case 1: {
            // A fresh table on each pass, so KaisaiCheck always starts from an empty one.
            KaisaiTable t;
            OkOrShow(ui, bangumi.KaisaiCheck(t));
            break;
        }
        default:
            for (int c = 1; c <= 24; ++c)
                if (!table[size_t(c)].isEmpty())
                    OkOrShow(ui, bangumi.FileLoad(QString::number(c).rightJustified(2, QLatin1Char('0'))));
        }
    }
    state.SetLabel(state.range(0) == 0 ? "FileConv" : state.range(0) == 1 ? "KaisaiCheck" : "FileLoad x19");
}
// The argument picks the step: 0 for FileConv, 1 for KaisaiCheck, 2 for the stadium loads.
BENCHMARK(BM_Step)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
