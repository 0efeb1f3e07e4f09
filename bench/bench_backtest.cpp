// The back-test of a year of every stadium, against only extracting and decoding the same
// archives. The year is the six real January 2024 days repeated with shifted dates (inside the
// files too, so the meetings' earlier days are found), archived with lha in a temporary folder.
#include "app/backtestrun.h"
#include "common/cp932.h"
#include "platform/archive.h"
#include "platform/fileio.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

const QString kReal = QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/real");
const QDate kFirst(2025, 1, 1);

QString wide(int v, int width)
{
    QString s = QString::number(v);
    for (QChar& c : s)
        c = QChar(c.unicode() - u'0' + u'０');
    while (s.size() < width)
        s.prepend(QChar(u'　'));
    return s;
}

QString narrow(int v)
{
    return QStringLiteral("%1").arg(v, 2);
}

// The real day's file with every date of it moved to `d`; column positions stay.
QByteArray shifted(const QString& path, const QDate& d, bool program)
{
    QByteArray bytes;
    ReadFileBytes(path, &bytes);
    QString text = Cp932ToText(bytes);
    if (program) {
        static const QRegularExpression md(QStringLiteral("[０-９　][０-９]月[０-９　][０-９]日"));
        text.replace(QStringLiteral("２０２４年"), wide(d.year(), 4) + QStringLiteral("年"));
        text.replace(md, wide(d.month(), 2) + QStringLiteral("月") + wide(d.day(), 2) + QStringLiteral("日"));
    } else {
        static const QRegularExpression full(QStringLiteral("2024/[ \\d]\\d/[ \\d]\\d"));
        static const QRegularExpression head(QStringLiteral("(［成績］\\s+)[ \\d]\\d/[ \\d]\\d"));
        text.replace(full, QStringLiteral("%1/%2/%3").arg(d.year()).arg(narrow(d.month()), narrow(d.day())));
        text.replace(head, QStringLiteral("\\1") + narrow(d.month()) + QLatin1Char('/') + narrow(d.day()));
    }
    return TextToCp932(text);
}

// True when the archive extracts completely.
bool readable(const QString& archive, const QString& scratch)
{
    QDir(scratch).removeRecursively();
    QDir().mkpath(scratch);
    return ExtractArchive(archive, scratch, QStringLiteral("*.*")) == ArchiveOk;
}

struct Year {
    QTemporaryDir dir;
    QString folder;
    QStringList archives;
    int days = 0;
    bool complete = true;

    explicit Year(int dayCount) : days(dayCount)
    {
        // QUORVEL_BENCH_YEAR keeps the generated year in that folder between runs (for profiling):
        // a folder that already holds a whole year is used as it is.
        const QString kept = qEnvironmentVariable("QUORVEL_BENCH_YEAR");
        folder = kept.isEmpty() ? dir.filePath(QStringLiteral("archive")) : kept;
        if (!kept.isEmpty() && QDir(kept).entryList({QStringLiteral("*.lzh")}, QDir::Files).size() == 2 * days) {
            for (const QString& f : QDir(kept).entryList({QStringLiteral("*.lzh")}, QDir::Files, QDir::Name))
                archives << kept + QLatin1Char('/') + f;
            return;
        }
        const QString staging = dir.filePath(QStringLiteral("staging"));
        QDir().mkpath(folder);
        QDir().mkpath(staging);
        QFile::copy(kReal + QStringLiteral("/fan/fan2004.txt"), folder + QStringLiteral("/fan2004.txt"));
        for (int i = 0; i < days; ++i) {
            const QDate d = kFirst.addDays(i);
            const int source = 1 + i % 6;
            const QString ymd = d.toString(QStringLiteral("yyMMdd"));
            for (const bool program : {true, false}) {
                const QString real = kReal + (program ? QStringLiteral("/program/B24010%1.TXT") : QStringLiteral("/results/K24010%1.TXT")).arg(source);
                const QString member = (program ? QStringLiteral("B") : QStringLiteral("K")) + ymd + QStringLiteral(".TXT");
                WriteFileAtomic(staging + QLatin1Char('/') + member, shifted(real, d, program));
                const QString archive = folder + QLatin1Char('/') + member.left(7).toLower() + QStringLiteral(".lzh");
                // lha is a Java program here: a slow start on a busy machine must not leave a
                // missing or half-written archive behind, which would turn the day into an
                // empty one and the year into a smaller one.
                bool made = false;
                for (int attempt = 0; attempt < 3 && !made; ++attempt) {
                    QFile::remove(archive);
                    QProcess lha;
                    lha.setWorkingDirectory(staging);
                    lha.start(QStringLiteral("lha"), {QStringLiteral("aq"), archive, member});
                    made = lha.waitForFinished(600000) && lha.exitStatus() == QProcess::NormalExit && lha.exitCode() == 0
                        && readable(archive, dir.filePath(QStringLiteral("check")));
                }
                complete = complete && made;
                QFile::remove(staging + QLatin1Char('/') + member);
                archives << archive;
            }
        }
    }
};

Year& year()
{
    static Year y(365);
    return y;
}

// The baseline: every archive extracted as the back-test extracts it (a scratch copy) and its
// text decoded, on both cores.
void BM_ExtractAndDecode(benchmark::State& state)
{
    Year& y = year();
    if (!y.complete) {
        state.SkipWithError("the generated year is incomplete (lha failed)");
        return;
    }
    for (auto _ : state) {
        std::atomic<int> next{0};
        std::atomic<qint64> chars{0};
        auto work = [&] {
            QTemporaryDir scratch;
            for (int i; (i = next.fetch_add(1)) < y.archives.size();) {
                const QString text = TextOrMember(y.archives.at(i), scratch.filePath(QString::number(i)));
                QByteArray bytes;
                ReadFileBytes(text, &bytes);
                chars += Cp932ToText(bytes).size();
            }
        };
        std::thread other(work);
        work();
        other.join();
        benchmark::DoNotOptimize(chars.load());
    }
    state.counters["archives"] = double(y.archives.size());
}
BENCHMARK(BM_ExtractAndDecode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

void BM_BacktestYear(benchmark::State& state)
{
    Year& y = year();
    if (!y.complete) {
        state.SkipWithError("the generated year is incomplete (lha failed)");
        return;
    }
    // The demo's table, built from the real January days.
    const QString vdata = QStringLiteral(QUORVEL_SOURCE_DIR "/demo/VDATA.QVL");
    BacktestOptions o;
    o.Folder = y.folder;
    o.From = kFirst;
    o.To = kFirst.addDays(y.days - 1);
    o.VdataFile = vdata;
    int races = 0;
    std::string emptyDays;
    for (auto _ : state) {
        const BacktestRun run = RunBacktest(o);
        if (!run.Ok)
            state.SkipWithError("the back-test failed");
        else if (!run.EmptyDays.isEmpty()) { // every generated day has races
            emptyDays = "no race on " + run.EmptyDays.join(QLatin1Char(',')).toStdString();
            state.SkipWithError(emptyDays.c_str());
        }
        races = int(run.Races.size());
    }
    state.counters["races"] = races;
    state.counters["races_per_s"] = benchmark::Counter(double(races), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BacktestYear)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

// The summary of the year's races alone (sums, groups and the bootstrap intervals), both cores.
void BM_SummarizeYear(benchmark::State& state)
{
    Year& y = year();
    if (!y.complete) {
        state.SkipWithError("the generated year is incomplete (lha failed)");
        return;
    }
    static const BacktestRun run = [&] {
        BacktestOptions o;
        o.Folder = y.folder;
        o.From = kFirst;
        o.To = kFirst.addDays(y.days - 1);
        o.VdataFile = QStringLiteral(QUORVEL_SOURCE_DIR "/demo/VDATA.QVL");
        return RunBacktest(o);
    }();
    for (auto _ : state)
        benchmark::DoNotOptimize(Summarize(run.Races, run.Summary.From, run.Summary.To, run.Summary.Days));
    state.counters["races"] = double(run.Races.size());
}
BENCHMARK(BM_SummarizeYear)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
