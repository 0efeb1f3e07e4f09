// The full refresh of every race of a whole real day: every racing stadium of 3 January 2024
// loaded with its racers, course figures and forecast data, then RaceDisp of races 1..12.
#include "app/selection.h"
#include "engine/engine.h"
#include "app/racedisp.h"
#include "display/racewindows.h"
#include "platform/programfolder.h"
#include "platform/ui.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const QString kSource = QStringLiteral(QUORVEL_SOURCE_DIR);

void BM_RaceDispWholeDay(benchmark::State& state)
{
    QTemporaryDir tmp;
    // The real racer file is copied under the name SENSYU.QVL, next to the demo's VDATA.QVL and
    // KDATA.QVL.
    QFile::copy(kSource + QStringLiteral("/tests/data/real/fan/fan2004.txt"), tmp.filePath(QStringLiteral("SENSYU.QVL")));
    QFile::copy(kSource + QStringLiteral("/demo/VDATA.QVL"), tmp.filePath(QStringLiteral("VDATA.QVL")));
    QFile::copy(kSource + QStringLiteral("/demo/KDATA.QVL"), tmp.filePath(QStringLiteral("KDATA.QVL")));
    ProgramFolder folder(tmp.path());
    SilentUi ui;
    {
        // The conversion runs on its own engine in an inner scope. That engine is gone before the
        // stadium engines are built, and they load what it wrote into the folder.
        Engine conv(folder, ui);
        if (!conv.Bangumi.FileConv(kSource + QStringLiteral("/tests/data/real/program/B240103.TXT"))) {
            state.SkipWithError("program does not convert");
            return;
        }
    }
    // Each stadium keeps its own engine and windows, so races of different stadiums never share
    // state.
    struct Stadium {
        Stadium(const ProgramFolder& folder, UserInterface& ui) : e(folder, ui) {}
        Engine e;
        RaceWindows w;
    };
    RaceHooks noWindows;
    std::vector<std::unique_ptr<Stadium>> engines;
    // All 24 codes are tried, but only stadiums that load and have races are kept for timing.
    for (int code = 1; code <= 24; ++code) {
        auto s = std::make_unique<Stadium>(folder, ui);
        Engine* e = &s->e;
        s->w.raceCard.Load(0);
        s->w.focus.EnsureGrids();
        // When the forecast data fails to load, its version is set to -1.
        e->st.ForecastDataVersion = ValueOrShow(ui, ForecastDataLoad(QString(), e->st.ForecastData, folder), -1);
        if (LoadStadium(*e, code, tmp.path()) && e->Bangumi.RaceNumbers() > 0)
            engines.push_back(std::move(s));
    }
    int races = 0;
    for (auto _ : state) {
        races = 0;
        for (auto& s : engines)
            for (int r = 1; r <= s->e.Bangumi.RaceNumbers(); ++r) {
                // The selected race is set before RaceDisp, as a race choice would set it.
                s->e.SelectedRaceNo = r;
                RaceDisp(s->e, s->w, noWindows, r);
                ++races;
            }
    }
    state.counters["stadiums"] = double(engines.size());
    state.counters["races"] = races;
    // The total number of races displayed is turned into a rate and then inverted, giving the time
    // per race.
    state.counters["per_race_us"] =
        benchmark::Counter(double(races) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RaceDispWholeDay)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
