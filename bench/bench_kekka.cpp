// Loading every stadium of the largest results file, and reading its payouts, against only
// reading and decoding it.
#include "backtest/payouts.h"
#include "common/cp932.h"
#include "datafiles/kekkafile.h"
#include "platform/fileio.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

const QString kFile = QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/real/results/K240103.TXT");

// Finds the stadiums that have a block in the results file. A trimmed line of exactly six
// characters ending in "KBGN" opens a block, and its first two characters are the code, so
// "24KBGN" gives "24". A file that cannot be read gives an empty list, and the loops below then do
// nothing.
QStringList StadiumCodes()
{
    QByteArray bytes;
    ReadFileBytes(kFile, &bytes);
    QStringList codes;
    for (const QString& line : DecodeLines(bytes)) {
        const QString t = line.trimmed();
        if (t.size() == 6 && t.endsWith(QStringLiteral("KBGN")))
            codes << t.left(2);
    }
    return codes;
}

void BM_ReadAndDecode(benchmark::State& state)
{
    for (auto _ : state) {
        QByteArray bytes;
        if (!ReadFileBytes(kFile, &bytes))
            state.SkipWithError("cannot read K240103.TXT");
        QStringList lines = DecodeLines(bytes);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_ReadAndDecode)->Unit(benchmark::kMicrosecond);

// FileLoad is given the path, so each stadium's load includes reading the file. Adding up the race
// counts keeps the loads from being optimised away.
void BM_LoadEveryStadium(benchmark::State& state)
{
    const QStringList codes = StadiumCodes();
    cKekkaFile k;
    for (auto _ : state) {
        int races = 0;
        for (const QString& code : codes) {
            if (!k.FileLoad(code, kFile, true))
                state.SkipWithError("a stadium failed to load");
            races += k.RaceNumbers();
        }
        benchmark::DoNotOptimize(races);
    }
    state.counters["stadiums"] = double(codes.size());
}
BENCHMARK(BM_LoadEveryStadium)->Unit(benchmark::kMicrosecond);

// The same blocks from bytes already in memory, as the back-test reads them.
void BM_BytesLoadEveryStadium(benchmark::State& state)
{
    // The bytes are read once before timing, so only the parsing of each stadium's block is
    // measured, unlike BM_LoadEveryStadium.
    const QStringList codes = StadiumCodes();
    QByteArray bytes;
    ReadFileBytes(kFile, &bytes);
    cKekkaFile k;
    for (auto _ : state) {
        int races = 0;
        for (const QString& code : codes) {
            if (!k.BytesLoad(code, bytes, true))
                state.SkipWithError("a stadium failed to load");
            races += k.RaceNumbers();
        }
        benchmark::DoNotOptimize(races);
    }
    state.counters["stadiums"] = double(codes.size());
}
BENCHMARK(BM_BytesLoadEveryStadium)->Unit(benchmark::kMicrosecond);

// The payouts, refunds, void and cancelled races of every stadium of the same day.
void BM_PayoutsEveryStadium(benchmark::State& state)
{
    QVector<int> codes;
    // ReadStadiumPayouts takes the code as a number, so "05" becomes 5.
    for (const QString& code : StadiumCodes())
        codes << code.toInt();
    QByteArray bytes;
    ReadFileBytes(kFile, &bytes);
    for (auto _ : state) {
        int found = 0;
        for (int code : codes) {
            const StadiumPayouts pay = ReadStadiumPayouts(bytes, code);
            found += pay.Found ? 1 : 0;
            benchmark::DoNotOptimize(pay);
        }
        // Every stadium that has a results block must also report its payouts as found.
        if (found != codes.size())
            state.SkipWithError("a stadium has no payouts");
    }
    state.counters["stadiums"] = double(codes.size());
}
BENCHMARK(BM_PayoutsEveryStadium)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
