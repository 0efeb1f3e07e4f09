/*
 * Builds hand-made race programs in the engine's fixed-column text layout and wraps an Engine over
 * a temporary folder for loading them. ProgramText writes header lines, then each race's heading
 * followed by one entry line per frame, then the closing markers. LoadHandMade writes that text to
 * a file and loads it the same way as a real program: convert, load by code, then the fan handbook
 * for the participating racers.
 */
#include "test_recommend_fixture.h"

#include "common/cp932.h"
#include "common/strutil.h"
#include "engine/forecastdata.h"

namespace rectest {

namespace {

QString wideNumber(int n, int width)
{
    return StrWide(QString::number(n).rightJustified(width, QLatin1Char(' ')));
}

QString fixed(float v, int width)
{
    // Pads to the given width with two decimals, e.g. fixed(3.5f, 5) gives " 3.50", so the columns
    // after it stay in place.
    return QString::asprintf("%*.2f", width, double(v));
}

QString entryLine(int frame, const EntrySpec& s)
{
    const QString name = QStringLiteral("選手") + StrWide(s.no.right(2));
    // Every field is cut or padded to a fixed width, so each column starts at the same offset on
    // every line.
    QString line = QString::number(frame) + QLatin1Char(' ') + s.no.left(4).leftJustified(4) + name.left(4)
                   + QStringLiteral("30長崎52") + s.cls.left(2).leftJustified(2) + fixed(s.zen, 5)
                   + fixed(s.zenF, 6) + fixed(s.tochi, 5) + fixed(s.tochiF, 6) + QStringLiteral(" 11")
                   + fixed(s.motorF, 6) + QStringLiteral(" 22") + fixed(s.boatF, 6);
    if (s.seiseki.isNull())
        return line; // the line ends before the results column
    // The results are cut or padded to exactly 12 characters before the trailing spaces.
    return line + QLatin1Char(' ') + s.seiseki.left(12).leftJustified(12) + QStringLiteral("  ");
}

} // namespace

QByteArray ProgramText(const ProgramSpec& spec)
{
    QStringList lines;
    lines << QStringLiteral("STARTB");
    lines << spec.code + QStringLiteral("BBGN");
    lines << QStringLiteral("ボートレース大　村   　１月　６日  テスト大村カップ  第　") + wideNumber(spec.totalDay, 1)
                 + QStringLiteral("日");
    lines << QStringLiteral("          ") + spec.longTitle;
    lines << QStringLiteral("   第") + wideNumber(spec.totalDay, 2) + QStringLiteral("日          ")
                 + wideNumber(spec.year, 4) + QStringLiteral("年") + wideNumber(spec.month, 2) + QStringLiteral("月")
                 + wideNumber(spec.day, 2) + QStringLiteral("日                  ボートレース大　村");
    for (int r = 0; r < spec.races.size(); ++r) {
        // right(1) keeps only the last character, so race 12 would be headed by the digit 2.
        lines << QStringLiteral("　") + wideNumber(r + 1, 1).right(1) + QStringLiteral("Ｒ") + spec.raceTail;
        for (int f = 0; f < spec.races[r].size(); ++f)
            lines << entryLine(f + 1, spec.races[r][f]);
    }
    lines << spec.code + QStringLiteral("BEND");
    lines << QStringLiteral("FINALB");
    return EncodeLines(lines);
}

TestEngine::TestEngine() : folder(tmp.path()), engine(std::make_unique<Engine>(folder, ui))
{
}

bool TestEngine::LoadProgram(const QString& programPath, const QString& code)
{
    Engine& en = e();
    // The steps stop at the first failure; the handbook load needs the racer numbers of the
    // program loaded just before.
    if (!OkOrShow(ui, en.Bangumi.FileConv(programPath)) || !OkOrShow(ui, en.Bangumi.FileLoad(code)))
        return false;
    return OkOrShow(ui, en.Sensyu.FileLoad(RealData(QStringLiteral("fan/fan2004.txt")), en.Bangumi.ParticipationSensyuNoAllGet()));
}

bool TestEngine::LoadHandMade(const ProgramSpec& spec)
{
    const QString path = tmp.filePath(QStringLiteral("B_HAND.TXT"));
    // The file name is fixed, so each call overwrites the previous hand-made program.
    if (!WriteAll(path, ProgramText(spec)))
        return false;
    return LoadProgram(path, spec.code);
}

bool TestEngine::LoadResults(const QString& code, const QString& resultsPath)
{
    return OkOrShow(ui, e().Kekka.FileLoad(code, resultsPath));
}

void FramesInOwnCourses(Engine& e)
{
    for (int f = 1; f <= 6; ++f) {
        // Index 0 stays untouched; frame f is expected to start from course f.
        e.st.ExpectCourse[size_t(f)] = f;
        e.st.ExpectWaku[size_t(f)] = f;
    }
}

void FillForecastData(Engine& e, int stadium)
{
    // Resize comes before the Set calls. Each value is cls/2 + (7 - f): frame 1, class 2 gives
    // 7.0; frame 6, class 0 gives 1.0.
    e.st.ForecastData.Resize();
    for (int f = 1; f <= 6; ++f)
        for (int cls = 0; cls < ForecastDataTable::kClasses; ++cls)
            e.st.ForecastData.Set(f, cls, stadium, float(cls) / 2.0f + float(7 - f));
}

} // namespace rectest
