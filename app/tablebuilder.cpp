/*
 * Walks the dated official files of a folder in day order and counts races into fixed arrays. The
 * counts are then turned into the forecast data table or the text of the stadium data file. Each
 * day's file is read as text, with an archive's member extracted into a temporary scratch folder
 * that lasts for the build. Program files are converted through a cBangumiFile working in a folder
 * of its own. Blocks that fail are skipped; whole files that fail are named in unreadFiles. Both
 * builds call step before each day and stop at a set cancel.
 */
#include "app/tablebuilder.h"

#include "common/cp932.h"
#include "common/errors.h"
#include "common/format.h"
#include "common/stadiumcode.h"
#include "datafiles/bangumifile.h"
#include "datafiles/kekkafile.h"
#include "platform/archive.h"
#include "platform/fileio.h"
#include "platform/programfolder.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <array>

namespace {

// Official files of the folder by day: "yymmdd" -> path, the text preferred over the archive.
QMap<QString, QString> filesOf(const QString& folder, QChar letter)
{
    QMap<QString, QString> out;
    // Case is ignored, so "B240106.TXT" and "b240106.lzh" both match and give the day "240106".
    const QRegularExpression re(QStringLiteral("^%1(\\d{6})\\.(txt|lzh)$").arg(letter),
                                QRegularExpression::CaseInsensitiveOption);
    for (const QFileInfo& fi : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
        const auto m = re.match(fi.fileName());
        if (!m.hasMatch())
            continue;
        const QString day = m.captured(1);
        const bool text = m.captured(2).compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
        // Names come sorted, so a day's archive and text may arrive in either order. An archive
        // only fills an empty day, while a text always takes it, so b240106.lzh with b240106.txt
        // maps the day to the .txt.
        if (!out.contains(day) || text)
            out[day] = fi.absoluteFilePath();
    }
    return out;
}

// The text of an official file: itself, or its member extracted into a folder of `scratch`.
QString textOf(const QString& path, const QString& scratch)
{
    // "k240106.lzh" is extracted under scratch/k240106, one folder per file, so members of
    // different days stay apart.
    return TextOrMember(path, scratch + QLatin1Char('/') + QFileInfo(path).completeBaseName());
}

QString dayText(const QString& yymmdd) // "240106" -> "2024/01/06"
{
    // Years are always read as 20yy.
    return QStringLiteral("20%1/%2/%3").arg(yymmdd.left(2), yymmdd.mid(2, 2), yymmdd.mid(4, 2));
}

// "01".."24".
QString stadiumText(int s)
{
    return StadiumCode::FromNumber(s)->text();
}

} // namespace

bool BuildForecastData(const QString& folder, ForecastDataTable& table, TableBuildStats* stats, const QDate& from,
                       const QDate& to, const TableBuildControl& control)
{
    TableBuildStats st;
    QTemporaryDir scratch;
    // boats[s][f][d] counted, wins[s][f][d] of them won.
    static constexpr int S = kStadiumCount + 1, F = 7, D = 50;
    std::vector<double> boats(S * F * D, 0.0), wins(S * F * D, 0.0);
    // Cells lie stadium-major, then frame, then class. Stadium 3, frame 2, class 10 is
    // (3*7+2)*50+10 = 1160. Index 0 of stadium and of frame stays unused.
    auto at = [](int s, int f, int d) { return (s * F + f) * D + d; };
    std::array<bool, S> seen{};

    const QMap<QString, QString> programs = filesOf(folder, QLatin1Char('b'));
    const QMap<QString, QString> results = filesOf(folder, QLatin1Char('k'));
    int done = 0;
    // done advances in the loop header, so skipped days still move the progress.
    for (auto it = programs.cbegin(); it != programs.cend(); ++it, ++done) {
        if (control.Cancelled())
            break;
        if (control.step)
            control.step(done, int(programs.size()));
        if (!results.contains(it.key()))
            continue;
        const QDate date = QDate::fromString(dayText(it.key()), QStringLiteral("yyyy/MM/dd"));
        // An invalid from or to leaves that end of the range open.
        if ((from.isValid() && date < from) || (to.isValid() && date > to))
            continue;
        const QString programText = textOf(it.value(), scratch.path());
        const QString resultsText = textOf(results.value(it.key()), scratch.path());
        if (programText.isEmpty() || resultsText.isEmpty()) {
            if (programText.isEmpty())
                st.unreadFiles << QFileInfo(it.value()).fileName();
            if (resultsText.isEmpty())
                st.unreadFiles << QFileInfo(results.value(it.key())).fileName();
            continue;
        }
        // The same work folder is reused for every day's conversion.
        const QString work = scratch.filePath(QStringLiteral("work"));
        QDir().mkpath(work);
        ProgramFolder pf(work);
        cBangumiFile b(pf);
        // A file that does not load is simply not counted.
        if (!b.FileConv(programText)) {
            st.unreadFiles << QFileInfo(it.value()).fileName();
            continue;
        }
        // A day counts as one program file and one results file only once both texts read and the
        // program converts.
        ++st.programFiles;
        ++st.resultFiles;
        KaisaiTable kaisai;
        // KaisaiCheck gives the stadiums that held races that day; a stadium with an empty entry
        // is skipped.
        if (!b.KaisaiCheck(kaisai))
            continue;
        cKekkaFile k;
        for (int s = 1; s <= kStadiumCount; ++s) {
            if (kaisai[s].isEmpty())
                continue;
            const QString code = stadiumText(s);
            try {
                if (!b.FileLoad(code) || !k.FileLoad(code, resultsText, true))
                    continue;
                // Only race numbers present in both files are read, and a race without a
                // first-place frame of 1..6 is left out.
                for (int r = 1; r <= qMin(b.RaceNumbers(), k.RaceNumbers()); ++r) {
                    const int winner = k.ResultToWaku(r, 1);
                    if (winner < 1 || winner > 6)
                        continue;
                    std::array<float, 7> w{};
                    std::array<int, 7> d{};
                    // Each frame's racer is rated by the national win rate, and StrengthClasses
                    // turns the six rates into classes. A class outside 0..49 is not counted, and
                    // a race counts once any frame counted.
                    for (int f = 1; f <= 6; ++f)
                        w[f] = b.SensyuZenkokuSyoritu(r, f);
                    if (!StrengthClasses(w, d))
                        continue;
                    bool counted = false;
                    for (int f = 1; f <= 6; ++f) {
                        if (d[f] < 0 || d[f] >= D)
                            continue;
                        boats[at(s, f, d[f])] += 1;
                        if (winner == f)
                            wins[at(s, f, d[f])] += 1;
                        counted = true;
                    }
                    if (counted) {
                        ++st.races;
                        seen[s] = true;
                        if (!st.first.isValid() || date < st.first)
                            st.first = date;
                        if (!st.last.isValid() || date > st.last)
                            st.last = date;
                    }
                }
            } catch (const QvError&) {
                continue; // a block that does not read is left out
            }
        }
    }

    // Frame win shares: per stadium, and over every stadium for stadiums without races.
    std::array<std::array<double, F>, S> base{};
    std::array<double, F> allBoats{}, allWins{};
    for (int s = 1; s <= kStadiumCount; ++s)
        for (int f = 1; f <= 6; ++f) {
            double n = 0, w = 0;
            for (int d = 0; d < D; ++d) {
                n += boats[at(s, f, d)];
                w += wins[at(s, f, d)];
            }
            allBoats[f] += n;
            allWins[f] += w;
            // -1 marks a stadium and frame with no boats, so the share over every stadium is used
            // instead. With no boats anywhere, the prior is 0.
            base[s][f] = n > 0 ? w / n : -1.0;
        }
    table.Resize();
    for (int s = 1; s <= kStadiumCount; ++s) {
        st.stadiums += seen[s] ? 1 : 0;
        for (int f = 1; f <= 6; ++f) {
            const double fallback = allBoats[f] > 0 ? allWins[f] / allBoats[f] : 0.0;
            const double prior = base[s][f] >= 0 ? base[s][f] : fallback;
            for (int d = 0; d < D; ++d) {
                const double n = boats[at(s, f, d)], w = wins[at(s, f, d)];
                // With 5 boats, 2 wins and a prior of 0.20: (2 + 20 * 0.20) / (5 + 20) = 0.24,
                // stored as 24.0. A cell with no boats takes the prior itself.
                const double share = (w + kPriorBoats * prior) / (n + kPriorBoats);
                // Set takes frame, class and stadium in that order.
                table.Set(f, d, s, float(share * 100.0));
            }
        }
    }
    // After a cancel, the table is still filled, but zero races are reported and false is
    // returned.
    if (control.Cancelled())
        st.races = 0;
    if (stats)
        *stats = st;
    return st.races > 0;
}

bool BuildStadiumData(const QString& folder, const QString& out, TableBuildStats* stats)
{
    const QByteArray bytes = StadiumDataBytes(folder, stats);
    // No control is passed, so this build cannot be cancelled or followed.
    return !bytes.isEmpty() && WriteFileAtomic(out, bytes);
}

QByteArray StadiumDataBytes(const QString& folder, TableBuildStats* stats, const TableBuildControl& control)
{
    TableBuildStats st;
    QTemporaryDir scratch;
    // starts[s][c], places[s][c][p]
    std::array<std::array<double, 7>, kStadiumCount + 1> starts{};
    std::array<std::array<std::array<double, 7>, 7>, kStadiumCount + 1> places{};
    std::array<bool, kStadiumCount + 1> seen{};
    const QMap<QString, QString> results = filesOf(folder, QLatin1Char('k'));
    QString firstDay, lastDay;
    int done = 0;
    for (auto it = results.cbegin(); it != results.cend(); ++it, ++done) {
        if (control.Cancelled())
            break;
        if (control.step)
            control.step(done, int(results.size()));
        const QString text = textOf(it.value(), scratch.path());
        if (text.isEmpty()) {
            st.unreadFiles << QFileInfo(it.value()).fileName();
            continue;
        }
        ++st.resultFiles;
        if (firstDay.isEmpty())
            firstDay = it.key();
        lastDay = it.key();
        cKekkaFile k;
        for (int s = 1; s <= kStadiumCount; ++s) {
            try {
                if (!k.FileLoad(stadiumText(s), text, true))
                    continue;
                for (int r = 1; r <= k.RaceNumbers(); ++r) {
                    if (k.ResultToWaku(r, 1) < 1)
                        continue; // cancelled or void
                    bool counted = false;
                    for (int f = 1; f <= 6; ++f) {
                        // Counts go by entry course, not frame: a boat of frame 4 that entered
                        // from course 2 adds to starts[s][2].
                        const int c = k.Course(r, f);
                        if (c < 1 || c > 6)
                            continue;
                        starts[s][c] += 1;
                        counted = true;
                        bool ok = false;
                        // A finishing mark that is not a number 1..6 still counts the start but no
                        // place, so a course's six shares may add up to less than 100.
                        const int p = k.Order(r, f).trimmed().toInt(&ok);
                        if (ok && p >= 1 && p <= 6)
                            places[s][c][p] += 1;
                    }
                    if (counted) {
                        ++st.races;
                        seen[s] = true;
                    }
                }
            } catch (const QvError&) {
                continue;
            }
        }
    }
    QStringList lines;
    const QString today = FormatDate(QDate::currentDate(), QStringLiteral("yyyy/mm/dd"));
    for (int s = 1; s <= kStadiumCount; ++s) {
        if (!seen[s])
            continue;
        ++st.stadiums;
        // Section names take two digits: stadium 5 gives "[05#]".
        lines << QStringLiteral("[%1#]").arg(s, 2, 10, QLatin1Char('0'));
        for (int p = 1; p <= 6; ++p)
            for (int c = 1; c <= 6; ++c) {
                // For example, 100 starts from course 1 with 45 first places give "1-1=45.0".
                const double rate = starts[s][c] > 0 ? places[s][c][p] / starts[s][c] * 100.0 : 0.0;
                lines << QStringLiteral("%1-%2=%3").arg(p).arg(c).arg(Format(rate, QStringLiteral("0.0")));
            }
        // The period spans the first and last readable results files of the whole folder and is
        // the same in every section.
        lines << QStringLiteral("Period=") + dayText(firstDay) + QStringLiteral("～") + dayText(lastDay);
        lines << QStringLiteral("LastUpdate=") + today;
    }
    if (control.Cancelled())
        st.races = 0;
    if (stats)
        *stats = st;
    // When nothing was counted, or after a cancel, the bytes are empty, so BuildStadiumData writes
    // no file.
    if (st.races == 0)
        return QByteArray();
    return EncodeLines(lines);
}
