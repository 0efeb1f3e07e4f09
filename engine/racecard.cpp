/*
 * Race card helpers that read and write e.st. BetMatch compares two bets. KDataLoad clears the
 * per-course figure table and then refills it from an INI-style file. RaceTypeGet computes a
 * strength per frame into e.st.RaceStrength and turns it into a verdict text through RaceTypeText.
 */
#include "engine/racecard.h"

#include "common/errors.h"
#include "common/format.h"
#include "common/kyotei.h"
#include "common/strutil.h"
#include "engine/engine.h"
#include "platform/inifile.h"
#include "platform/programfolder.h"

#include <QFileInfo>

#include <algorithm>
#include <cfloat>
#include <cmath>

bool BetMatch(int a1, int a2, int b1, int b2, int betType)
{
    if (a1 == b1 && a2 == b2)
        return true;
    // Example: 3-1 against 1-3 matches only for betType 2.
    return betType == 2 && a1 == b2 && a2 == b1;
}

void KDataClear(Engine& e)
{
    for (auto& row : e.st.KDataCourse)
        row.fill(0.0f);
}

void KDataLoad(Engine& e, int code)
{
    // Clearing first means a missing file or key leaves zeros rather than the previous stadium's
    // figures.
    KDataClear(e);
    auto& table = e.st.KDataCourse;
    const QString file = e.folder.AppFilePath(QStringLiteral("KDATA.QVL"));
    if (!QFileInfo(file).isFile())
        return; // every figure stays 0, as each key's default would give
    const QString section = Format(code, QStringLiteral("00")) + QLatin1Char('#');
    for (int k = 1; k <= 3; ++k) {
        for (int c = 1; c <= 6; ++c) {
            // Key "k-c" is stored at table[c][k], course first, so "2-5" fills KDataCourse[5][2].
            const QString key = QString::number(k) + QLatin1Char('-') + QString::number(c);
            const QString v = cIniFile::MyGetString(file, section, key, QStringLiteral("0"));
            if (!IsNumeric(v))
                continue;
            const double d = v.trimmed().toDouble();
            // A value a single cannot hold is as unusable as text.
            if (std::isfinite(d) && std::fabs(d) <= double(FLT_MAX))
                table[size_t(c)][size_t(k)] = float(d);
        }
    }
}

QString RaceTypeText(const std::array<float, 7>& strength)
{
    static const char16_t* const words[] = {u"軸不動 ", u"主力２者 ", u"三ツ巴戦 ", u"実力拮抗 ", u"波乱 ", u"混戦 "};
    float best = strength[1];
    for (int f = 2; f <= 6; ++f)
        best = std::max(best, strength[size_t(f)]);
    int n = 0;
    QString frames;
    for (int f = 1; f <= 6; ++f) {
        // The best frame always passes its own test, so n is 1..6 for real strengths. With
        // strengths 60 and 55 and the rest below 48, frames 1 and 2 pass and the second word is
        // used.
        if (strength[size_t(f)] > best - 12.0f) {
            ++n;
            frames += CircledNumber(f);
        }
    }
    if (n < 1) // only when a strength is not a number
        return QString();
    return QString::fromUtf16(words[n - 1]) + frames;
}

QString RaceTypeGet(Engine& e, int raceNo)
{
    for (int f = 1; f <= 6; ++f) {
        const QString no = e.Bangumi.SensyuNo(raceNo, f);
        // Each strength is written as it is computed, so an error in a later frame leaves the
        // earlier frames updated. Rates of 6.0, 5.5 and 40 give (60 + 55 + 40) / 3 ≈ 51.7.
        e.st.RaceStrength[size_t(f)] = (10.0f * e.Bangumi.SensyuZenkokuSyoritu(raceNo, f) + 10.0f * e.Sensyu.Syoritu(no)
                                        + e.Bangumi.SensyuZenkokuFSyoritu(raceNo, f))
            / 3.0f;
    }
    return RaceTypeText(e.st.RaceStrength);
}

