// Every page reader on real pages, each beside a baseline that only decodes the same bytes.
#include "datafiles/bangumifile.h"
#include "net/beforeinfo.h"
#include "net/mOdds.h"
#include "net/webtext.h"
#include "platform/fileio.h"
#include "platform/programfolder.h"
#include "platform/ui.h"
#include "tests/net/legacy_page.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The file is read from the real HTML test pages, and the read's result is not checked. A missing
// file surfaces later as the reader's "page not read" error.
QByteArray page(const char* relative)
{
    QByteArray bytes;
    ReadFileBytes(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/real/html/") + QLatin1String(relative), &bytes);
    return bytes;
}

// Gives each odds page the kind, stadium code, race and date that the reader is called with.
struct TodayPage {
    const char* file;
    OddsPageKind kind;
    const char* code;
    int race;
    const char* date;
};

// Five pages, indexed by DenseRange(0, 4) below. Adding a page means widening both of those
// ranges.
const TodayPage kTodayPages[] = {
    {"odds/odds3t_24_4R_20260725.html", OddsPageKind::Trifecta, "24", 4, "20260725"},
    {"odds/odds3f_05_1R_20260919_final.html", OddsPageKind::Trio, "05", 1, "20260919"},
    {"odds/odds2tf_01_1R_20260405.html", OddsPageKind::ExactaQuinella, "01", 1, "20260405"},
    {"odds/oddsk_05_1R_20260919_final.html", OddsPageKind::Wide, "05", 1, "20260919"},
    {"odds/oddstf_05_1R_20260919_final.html", OddsPageKind::WinPlace, "05", 1, "20260919"},
};

struct ResultPage {
    const char* file;
    const char* code;
    int race;
    const char* date;
};

// Two pages, indexed by DenseRange(0, 1) below.
const ResultPage kResultPages[] = {
    {"raceresult/20260302_04_1R.html", "04", 1, "20260302"},
    {"raceresult/raceresult_18_7R_20181116_deadheat.html", "18", 7, "20181116"},
};

// The label names the page in each argument's row of the report.
void labelWith(benchmark::State& state, const char* file) { state.SetLabel(file); }

// ---- today's odds pages ----

void BM_OddsPageDecodeOnly(benchmark::State& state)
{
    const TodayPage& p = kTodayPages[state.range(0)];
    // The bytes are loaded before timing, so the file read is not measured.
    const QByteArray bytes = page(p.file);
    for (auto _ : state)
        benchmark::DoNotOptimize(Utf8ToText(bytes));
    labelWith(state, p.file);
}
BENCHMARK(BM_OddsPageDecodeOnly)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_OddsPageRead(benchmark::State& state)
{
    const TodayPage& p = kTodayPages[state.range(0)];
    const QByteArray bytes = page(p.file);
    // One reader object is kept across all iterations; only the page read is timed.
    auto odds = std::make_unique<mOdds>();
    for (auto _ : state) {
        // The reader takes the raw bytes, so its time includes the decoding that
        // BM_OddsPageDecodeOnly measures alone.
        if (!odds->ReadTodayOddsPage(p.kind, bytes, QLatin1String(p.code), p.race, QLatin1String(p.date)))
            state.SkipWithError("page not read");
    }
    labelWith(state, p.file);
}
BENCHMARK(BM_OddsPageRead)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// ---- today's result page ----

void BM_ResultPageDecodeOnly(benchmark::State& state)
{
    const ResultPage& p = kResultPages[state.range(0)];
    const QByteArray bytes = page(p.file);
    for (auto _ : state)
        benchmark::DoNotOptimize(Utf8ToText(bytes));
    labelWith(state, p.file);
}
BENCHMARK(BM_ResultPageDecodeOnly)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

void BM_ResultPageRead(benchmark::State& state)
{
    const ResultPage& p = kResultPages[state.range(0)];
    const QByteArray bytes = page(p.file);
    auto odds = std::make_unique<mOdds>();
    for (auto _ : state) {
        // Like the odds pages, the result reader takes bytes, so decoding is part of the measured
        // time.
        if (!odds->ReadRaceResultPage(bytes, QLatin1String(p.code), p.race, QLatin1String(p.date)))
            state.SkipWithError("page not read");
    }
    labelWith(state, p.file);
}
BENCHMARK(BM_ResultPageRead)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// ---- before-race page (decode is part of the reader's path: bytes -> text -> records) ----

const char* kBeforePage = "beforeinfo/beforeinfo_24_4R_20260725.html";

void BM_BeforeInfoDecodeOnly(benchmark::State& state)
{
    const QByteArray bytes = page(kBeforePage);
    for (auto _ : state)
        benchmark::DoNotOptimize(Utf8ToText(bytes));
}
BENCHMARK(BM_BeforeInfoDecodeOnly)->Unit(benchmark::kMicrosecond);

void BM_BeforeInfoRead(benchmark::State& state)
{
    // The parser needs the race program. The test copy is written as BANGUMI.QVL into a temporary
    // folder and loaded for stadium 24, matching the page's stadium 24.
    QTemporaryDir dir;
    QByteArray program;
    ReadFileBytes(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/net/BANGUMI.QVL"), &program);
    WriteFileAtomic(dir.filePath(QStringLiteral("BANGUMI.QVL")), program);
    ProgramFolder folder(dir.path());
    cBangumiFile bangumi(folder);
    if (!bangumi.FileLoad(QStringLiteral("24"))) {
        state.SkipWithError("race program not loaded");
        return;
    }
    const QByteArray bytes = page(kBeforePage);
    // Seven records of each kind are filled by the parser and reused on every iteration.
    std::array<ExhibitionRecord, 7> ex{};
    std::array<StartExhibitionRecord, 7> st{};
    for (auto _ : state) {
        // The decode is inside the loop because this reader takes text, so its time includes
        // BM_BeforeInfoDecodeOnly's work. Race 4 matches the page.
        if (!BeforeInfoParse(Utf8ToText(bytes), 4, bangumi, ex, st))
            state.SkipWithError("page not read");
    }
}
BENCHMARK(BM_BeforeInfoRead)->Unit(benchmark::kMicrosecond);

// ---- the old EUC-JP odds page ----

void BM_LegacyOddsDecodeOnly(benchmark::State& state)
{
    // The page is built by the test helper and converted to EUC-JP once, before timing.
    const QByteArray bytes = legacy_page::ToEucJp(legacy_page::legacyPage());
    for (auto _ : state)
        benchmark::DoNotOptimize(EucToText(bytes));
    // The throughput is based on the EUC-JP page's size times the number of iterations.
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_LegacyOddsDecodeOnly)->Unit(benchmark::kMicrosecond);

void BM_LegacyOddsRead(benchmark::State& state)
{
    const QByteArray bytes = legacy_page::ToEucJp(legacy_page::legacyPage());
    auto odds = std::make_unique<mOdds>();
    for (auto _ : state) {
        // This reader also takes text, so the EUC-JP decode is counted in its time.
        if (!odds->ReadOddsPage(EucToText(bytes), QStringLiteral("24"), 4, QStringLiteral("20260725")))
            state.SkipWithError("page not read");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_LegacyOddsRead)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
