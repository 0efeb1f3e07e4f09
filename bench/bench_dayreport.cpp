// The day report of the demo's 大村 day (12 races) beside its baseline, the same 12 race
// choices with their full refreshes and nothing else: the difference is the report's own cost.
#include "app/appcontext.h"
#include "app/dayreportrun.h"
#include "app/selection.h"
#include "engine/engine.h"
#include "platform/ui.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QString kSource = QStringLiteral(QUORVEL_SOURCE_DIR);

struct DemoDay {
    // Every demo file is copied into a temporary folder, and the context is built on that folder.
    // The setup then runs in order: Initialise, the race card, the focus grids, and finally
    // stadium 24. `loaded` records whether that last load worked.
    DemoDay()
    {
        const QDir demo(kSource + QStringLiteral("/demo"));
        for (const QString& name : demo.entryList(QDir::Files))
            QFile::copy(demo.filePath(name), tmp.filePath(name));
        app = std::make_unique<AppContext>(tmp.path(), ui);
        app->Initialise(nullptr);
        app->windows.raceCard.Load(app->display.DispStyle);
        app->windows.focus.EnsureGrids();
        loaded = LoadStadium(app->engine, 24, tmp.path());
    }
    void select(int r) { ChooseRace(app->engine, app->windows, *app, r); }
    // Members are constructed in declaration order, so `app` is built after the folder and UI it
    // is given. They are destroyed in reverse order, so `app` goes first.
    QTemporaryDir tmp;
    SilentUi ui;
    std::unique_ptr<AppContext> app;
    bool loaded = false;
};

void BM_TwelveRaceChoices(benchmark::State& state)
{
    DemoDay d;
    if (!d.loaded) {
        state.SkipWithError("the demo day does not load");
        return;
    }
    // The race count comes from the loaded program, so the loop makes exactly the choices the
    // report will make.
    for (auto _ : state)
        for (int r = 1; r <= d.app->engine.Bangumi.RaceNumbers(); ++r)
            d.select(r);
}
BENCHMARK(BM_TwelveRaceChoices)->Unit(benchmark::kMillisecond);

void BM_DayReport(benchmark::State& state)
{
    DemoDay d;
    if (!d.loaded) {
        state.SkipWithError("the demo day does not load");
        return;
    }
    qsizetype size = 0;
    for (auto _ : state) {
        DayReport report;
        // The report is given the same choice callback as the baseline, so its cost above
        // BM_TwelveRaceChoices is the report's own work.
        BuildDayReport(d.app->engine, d.app->windows, [&d](int r) { d.select(r); }, report);
        size = report.FileText().size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["chars"] = double(size);
}
BENCHMARK(BM_DayReport)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
