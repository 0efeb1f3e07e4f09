// Evaluation and ranking of the user index in use.
#include "userindex/mUserSisu.h"

#include "common/errors.h"
#include "common/format.h"
#include "common/kyotei.h"
#include "common/strutil.h"
#include "engine/engine.h"
#include "engine/marks.h"
#include "userindex/mDirectCalculate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

// Digits come from std::to_chars in general form with 7 significant digits, so exponent form is
// used below 1E-04 and from 1E+07 up: 12345678.0f gives "1.234568e+07", which becomes
// "1.234568E+07". Zero, including -0, and any non-finite value give "0".
QString UserSisuSingleText(float value)
{
    if (value == 0.0f || !std::isfinite(value))
        return QStringLiteral("0");
    char buffer[48];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    QString text = QString::fromLatin1(buffer, r.ptr - buffer);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}

// A value of 0 gives nullptr, and 1..5 gives that slot of defs. Any other value raises
// ErrIndexOutOfRange, so callers never index defs with a bad number.
const UserSisuDef* ActiveUserSisuDef(const UserSisuSet& set)
{
    if (set.ActiveUserSisu < 0 || set.ActiveUserSisu > 5)
        RaiseError(ErrIndexOutOfRange);
    return set.ActiveUserSisu == 0 ? nullptr : &set.defs[size_t(set.ActiveUserSisu)];
}

namespace {

// The predicted course of the frame is used as an index into the per-course tables. A course
// outside 1..6 raises here, before any of those tables is read.
int checkedCourse(const Engine& e, int wakuNo)
{
    const int c = e.st.ExpectCourse[size_t(wakuNo)];
    if (c < 1 || c > 6)
        RaiseError(ErrIndexOutOfRange);
    return c;
}

} // namespace

// The letter test comes before the race and frame check, so a character that is not a variable
// comes back as it is, even for bad race or frame numbers.
QString UserSisuVariable(const Engine& e, QChar letter, int raceNo, int wakuNo)
{
    const char16_t c = letter.unicode();
    if (c < u'A' || c > u'X')
        return QString(letter);
    if (raceNo < 1 || raceNo > 12 || wakuNo < 1 || wakuNo > 6)
        RaiseError(ErrIndexOutOfRange);
    const cBangumiFile& b = e.Bangumi;
    const cSensyuFile& s = e.Sensyu;
    const int r = raceNo, w = wakuNo;
    switch (c) {
    case u'A': return UserSisuSingleText(b.SensyuZenkokuSyoritu(r, w));
    case u'B': return UserSisuSingleText(b.SensyuZenkokuFSyoritu(r, w));
    case u'C': return UserSisuSingleText(b.SensyuTochiSyoritu(r, w));
    case u'D': return UserSisuSingleText(b.SensyuTochiFSyoritu(r, w));
    case u'E': return UserSisuSingleText(b.MotorFSyoritu(r, w));
    case u'F': return UserSisuSingleText(b.BoatFSyoritu(r, w));
    // G, J, M, N, Q and U are whole numbers written with QString::number. The others pass through
    // UserSisuSingleText or Format, so a single never shows more than 7 significant digits.
    case u'G': return QString::number(b.SensyuWeight(r, w));
    case u'H': return UserSisuSingleText(s.Syoritu(b.SensyuNo(r, w)));
    case u'I': return UserSisuSingleText(s.FSyoritu(b.SensyuNo(r, w)));
    case u'J': return QString::number(s.Ability(b.SensyuNo(r, w)));
    case u'K': return UserSisuSingleText(s.StartTiming(b.SensyuNo(r, w)));
    case u'L': return UserSisuSingleText(s.StratHatujyun(b.SensyuNo(r, w)));
    case u'M': return QString::number(s.OneFinishTimes(b.SensyuNo(r, w)));
    case u'N': return QString::number(s.TwoFinishTimes(b.SensyuNo(r, w)));
    case u'O': {
        const QString no = b.SensyuNo(r, w);
        // Adds the F count and the L count of the racer, shown with no decimals.
        return Format(double(s.FTimes(no) + s.LTimes(no)), QStringLiteral("0"));
    }
    case u'P': return UserSisuSingleText(b.Tokutenritu(r, w));
    case u'Q': return QString::number(w);
    case u'R': return UserSisuSingleText(s.CourseStartTiming(b.SensyuNo(r, w), checkedCourse(e, w)));
    case u'S': return UserSisuSingleText(s.CourseStartHatujyun(b.SensyuNo(r, w), checkedCourse(e, w)));
    case u'T': return UserSisuSingleText(s.CourseFSyoritu(b.SensyuNo(r, w), checkedCourse(e, w)));
    case u'U': return QString::number(e.st.ExpectCourse[size_t(w)]);
    case u'V': return UserSisuSingleText(e.st.UserTenjiTime.Get(w, r, e.StadiumNumber()));
    case u'W': {
        // Adds the first two rates of the course table for the boat's predicted course, shown with
        // one decimal.
        const auto& rates = e.st.KDataCourse[size_t(checkedCourse(e, w))];
        return Format(double(rates[1] + rates[2]), QStringLiteral("0.0"));
    }
    case u'X': {
        const int index = b.SensyuNoToIndex(b.SensyuNo(r, w));
        return Format(double(e.Meeting.MeetingAverages(index).StartTiming), QStringLiteral("0.00"));
    }
    default: return QString(letter);
    }
}

QString UserSisuFormula(const Engine& e, const QString& equation, int raceNo, int wakuNo)
{
    // Each letter's figure is looked up at most once per call, so "A * A + 1" with A as "5.5"
    // becomes "5.5 * 5.5 + 1" after one lookup. Every other character, including blanks,
    // operators, Y and Z, is copied unchanged.
    std::array<QString, 24> figures; // each letter's figure, worked out once
    std::array<bool, 24> known{};
    QString formula;
    formula.reserve(equation.size() * 2);
    for (const QChar ch : equation) {
        const char16_t c = ch.unicode();
        if (c < u'A' || c > u'X') {
            formula.append(ch);
            continue;
        }
        const size_t k = size_t(c - u'A');
        if (!known[k]) {
            figures[k] = UserSisuVariable(e, ch, raceNo, wakuNo);
            known[k] = true;
        }
        formula.append(figures[k]);
    }
    return formula;
}

UserSisuValues CalcUserSisu(const Engine& e, const UserSisuSet& set, int raceNo)
{
    UserSisuValues values{};
    const UserSisuDef* def = ActiveUserSisuDef(set);
    // A blank equation returns all zeros before the race number is checked.
    if (!def || def->Equation.trimmed().isEmpty())
        return values;
    if (raceNo < 1 || raceNo > 12)
        RaiseError(ErrIndexOutOfRange);
    for (int w = 1; w <= 6; ++w) {
        QString result;
        // UserSisuFormula runs before Calculate is entered, so an error raised by UserSisuVariable
        // is outside Calculate's catch and reaches the caller. Only an evaluation that returns a
        // non-zero code leaves the frame at 0.
        if (mDirectCalculate::Calculate(UserSisuFormula(e, def->Equation, raceNo, w), result) != 0)
            continue;
        bool ok = false;
        // The result text comes from NumberText. A value such as 1E+39 parses but exceeds the
        // largest float, about 3.4E+38, so that frame stays 0.
        const double v = result.toDouble(&ok);
        // A value a single cannot hold counts as a failed evaluation.
        if (ok && std::isfinite(v) && std::fabs(v) <= double(std::numeric_limits<float>::max()))
            values[size_t(w)] = float(v);
    }
    return values;
}

std::array<int, 7> UserSisuOrder(const Engine& e, const UserSisuDef& def, const UserSisuValues& values)
{
    // The tie term: a small multiple of the frame or of the predicted course.
    FrameValues keys{};
    std::array<int, 7> tie{};
    for (int w = 1; w <= 6; ++w) {
        tie[size_t(w)] = def.EqualType != 0 ? e.st.ExpectCourse[size_t(w)] : w;
        keys[size_t(w)] = float(double(values[size_t(w)]) - tie[size_t(w)] / 10000.0);
    }
    // The item array from RankSort is returned only when it names each frame 1..6 exactly once. At
    // a value of 10000 the float spacing is about 0.001, so the tie term is lost and the keys can
    // come out equal.
    FrameRanks rank{}, item{};
    RankSort(keys, def.Ascending, rank, item);

    std::array<bool, 7> seen{};
    bool permutation = true;
    for (int k = 1; k <= 6; ++k) {
        const int f = item[size_t(k)];
        if (f < 1 || f > 6 || seen[size_t(f)]) {
            permutation = false;
            break;
        }
        seen[size_t(f)] = true;
    }
    if (permutation)
        return item;

    // Keys the tie term could not separate (large values, equal courses): the same order with
    // the tie settled the way the term would have settled it, then by frame.
    std::array<int, 7> order{0, 1, 2, 3, 4, 5, 6};
    // The sort orders by key, then by the tie term in the direction the term itself would give,
    // then by frame. Because it is a stable sort over frames 1..6, order[0] stays 0 and each frame
    // appears exactly once.
    std::stable_sort(order.begin() + 1, order.end(), [&](int a, int b) {
        const float ka = keys[size_t(a)], kb = keys[size_t(b)];
        if (ka != kb)
            return def.Ascending ? ka < kb : ka > kb;
        const int ta = tie[size_t(a)], tb = tie[size_t(b)];
        if (ta != tb)
            return def.Ascending ? ta > tb : ta < tb;
        return def.Ascending ? a > b : a < b;
    });
    return order;
}

UserSisuBets MakeUserBets(const Engine& e, const UserSisuSet& set, const UserSisuValues& values)
{
    UserSisuBets bets;
    const UserSisuDef* def = ActiveUserSisuDef(set);
    if (!def)
        return bets;
    // order maps a rank to a frame. A pair text such as "1- 3" is read by its first and last
    // characters, as rank 1 and rank 3.
    const std::array<int, 7> order = UserSisuOrder(e, *def, values);
    int n = 0;
    for (int s = 1; s <= 6; ++s) {
        const int v = def->Vote[size_t(s)];
        // A slot is skipped when it is 0 or out of range for RankPairs. This includes every slot
        // while RankPairs is still empty.
        if (v <= 0 || v >= set.RankPairs.size())
            continue;
        const QString pair = set.RankPairs.at(v);
        if (pair.isEmpty())
            continue;
        const int a = pair.front().digitValue();
        const int b = pair.back().digitValue();
        if (a < 1 || a > 6 || b < 1 || b > 6)
            continue;
        bets[size_t(++n)] = QString::number(order[size_t(a)]) + QLatin1Char('-') + QString::number(order[size_t(b)]);
    }
    return bets;
}
