/*
 * Builds JSON from a results file. KekkaBlockCodes scans the file for lines of the form two digits
 * plus "KBGN" to list its stadium blocks. KekkaFileJson loads each block, or only the asked one,
 * with cKekkaFile::FileLoad. It turns each loaded block into JSON through KekkaJson, or into an
 * object with the code and an error text when the load fails. Per race the JSON holds the
 * dividends and their orders, two per-course maps, and one entry per frame.
 */
#include "cli/json_kekka.h"

#include "common/cp932.h"
#include "common/errors.h"
#include "common/format.h"
#include "common/strutil.h"
#include "datafiles/kekkafile.h"
#include "platform/fileio.h"

#include <QJsonValue>

#include <algorithm>
#include <cmath>

namespace {

// Parsing FloatText's text stores the double nearest the text rather than the float's widened
// binary value.
QJsonValue Real(float x)
{
    return QJsonValue(FloatText(x).toDouble());
}

} // namespace

QJsonObject KekkaJson(const cKekkaFile& k)
{
    QJsonObject o;
    o.insert(QStringLiteral("KyoteijyoCode"), k.KyoteijyoCode());
    o.insert(QStringLiteral("RaceNumbers"), k.RaceNumbers());
    o.insert(QStringLiteral("RaceDate"), k.RaceDate());
    o.insert(QStringLiteral("TotalDay"), k.TotalDay());
    QJsonArray races;
    // Races are capped at kMaxRace. A zero or negative RaceNumbers gives an empty "races" array.
    const int count = std::min(k.RaceNumbers(), int(cKekkaFile::kMaxRace));
    for (int r = 1; r <= count; ++r) {
        QJsonObject race;
        race.insert(QStringLiteral("RaceNoTitle"), k.RaceNoTitle(r));
        race.insert(QStringLiteral("Finish"), k.Finish(r));
        race.insert(QStringLiteral("SinnyuStyle"), k.SinnyuStyle(r));
        race.insert(QStringLiteral("DividendTansyo"), k.DividendTansyo(r));
        // The two place dividends are indexes 0 and 1. The three wide (KakuRenFuku) dividends and
        // their orders use indexes 0..2.
        race.insert(QStringLiteral("DividendFukusyo"), QJsonArray{k.DividendFukusyo(r, 0), k.DividendFukusyo(r, 1)});
        race.insert(QStringLiteral("DividendRensyoTansiki"), k.DividendRensyoTansiki(r));
        race.insert(QStringLiteral("DividendRensyoFukusiki"), k.DividendRensyoFukusiki(r));
        race.insert(QStringLiteral("Dividend3RenTan"), k.Dividend3RenTan(r));
        race.insert(QStringLiteral("Dividend3Renfuku"), k.Dividend3Renfuku(r));
        race.insert(QStringLiteral("DividendKakuRenFuku"),
                    QJsonArray{k.DividendKakuRenFuku(r, 0), k.DividendKakuRenFuku(r, 1), k.DividendKakuRenFuku(r, 2)});
        race.insert(QStringLiteral("Dividend2RentanOrder"), k.Dividend2RentanOrder(r));
        race.insert(QStringLiteral("Dividend2RenfukuOrder"), k.Dividend2RenfukuOrder(r));
        race.insert(QStringLiteral("Dividend3RentanOrder"), k.Dividend3RentanOrder(r));
        race.insert(QStringLiteral("Dividend3RenfukuOrder"), k.Dividend3RenfukuOrder(r));
        race.insert(QStringLiteral("DividendKakuRenFukuOrder"),
                    QJsonArray{k.DividendKakuRenFukuOrder(r, 0), k.DividendKakuRenFukuOrder(r, 1),
                               k.DividendKakuRenFukuOrder(r, 2)});
        QJsonArray courseToWaku, resultToWaku, entries;
        // i runs from 1 to kWakuCount. JSON index 0 of CourseToWaku, ResultToWaku and entries is i
        // = 1.
        for (int i = 1; i <= cKekkaFile::kWakuCount; ++i) {
            courseToWaku.append(k.CourseToWaku(r, i));
            resultToWaku.append(k.ResultToWaku(r, i));
            QJsonObject e;
            e.insert(QStringLiteral("SensyuNo"), k.SensyuNo(r, i));
            e.insert(QStringLiteral("Order"), k.Order(r, i));
            e.insert(QStringLiteral("RaceTime"), k.RaceTime(r, i));
            e.insert(QStringLiteral("ExhibitionTime"), Real(k.ExhibitionTime(r, i)));
            e.insert(QStringLiteral("StartTiming"), Real(k.StartTiming(r, i)));
            e.insert(QStringLiteral("Course"), k.Course(r, i));
            e.insert(QStringLiteral("StartTimingOrder"), k.StartTimingOrder(r, i));
            e.insert(QStringLiteral("ExhibitionTimeOrder"), k.ExhibitionTimeOrder(r, i));
            entries.append(e);
        }
        race.insert(QStringLiteral("CourseToWaku"), courseToWaku);
        race.insert(QStringLiteral("ResultToWaku"), resultToWaku);
        race.insert(QStringLiteral("entries"), entries);
        races.append(race);
    }
    o.insert(QStringLiteral("races"), races);
    return o;
}

// Returns false only when the file cannot be read, and the list is already cleared by then. Only
// spaces are trimmed. A marker line is exactly two digits followed by KBGN, so "  05KBGN " gives
// "05" while "5KBGN" and "05KBGNX" are ignored. Repeated codes are kept once, in first-seen order.
bool KekkaBlockCodes(const QString& path, QStringList* codes)
{
    codes->clear();
    QByteArray bytes;
    if (!ReadFileBytes(path, &bytes))
        return false;
    for (const QByteArray& raw : SplitLines(bytes)) {
        qsizetype b = 0, e = raw.size();
        while (b < e && raw.at(b) == ' ')
            ++b;
        while (e > b && raw.at(e - 1) == ' ')
            --e;
        const QByteArray line = raw.mid(b, e - b);
        if (line.size() == 6 && line.endsWith("KBGN") && line.at(0) >= '0' && line.at(0) <= '9' && line.at(1) >= '0'
            && line.at(1) <= '9') {
            const QString code = QString::fromLatin1(line.left(2));
            if (!codes->contains(code))
                codes->append(code);
        }
    }
    return true;
}

// Returns an empty array when the file cannot be read. An empty code selects every block in the
// file.
QJsonArray KekkaFileJson(const QString& path, const QString& code)
{
    QJsonArray out;
    QStringList codes;
    if (!KekkaBlockCodes(path, &codes))
        return out;
    // "5" asks for the block 05KBGN, as the load itself does.
    QString wanted = code;
    // A numeric code of magnitude under 1e9 is formatted with two digits, so "5" becomes "05" and
    // "12" stays "12". Any other code is compared as given, and a code that matches no block gives
    // an empty array.
    if (IsNumeric(code) && std::fabs(CDbl(code)) < 1e9)
        wanted = Format(CDbl(code), QStringLiteral("00"));
    for (const QString& c : codes) {
        if (!wanted.isEmpty() && c != wanted)
            continue;
        cKekkaFile k;
        // Each selected block is loaded separately from the same path, so one failing block does
        // not stop the others.
        const Status loaded = k.FileLoad(c, path, false);
        if (loaded) {
            out.append(KekkaJson(k));
            continue;
        }
        // The file's own messages as shown; a run-time error with its number.
        const Failure& f = loaded.failure();
        // For example, text "X" with number 53 becomes "X(Error code:53)". A number of 0 leaves
        // the text alone.
        const QString error = f.number != 0 ? f.text + QStringLiteral("(Error code:") + QString::number(f.number) + QLatin1Char(')')
                                            : f.text;
        QJsonObject o;
        o.insert(QStringLiteral("KyoteijyoCode"), c);
        o.insert(QStringLiteral("error"), error);
        out.append(o);
    }
    return out;
}
