/*
 * Predicts a race's entry (which frame takes which course) and the tactic at each course, all in
 * e.st. EntryCourseExpect picks a method. The standard and stadium "03" methods read each racer
 * into CourseTarget, CourseScore and CoursePower, and ChooseCourse turns these into ExpectCourse
 * and ExpectWaku. TacticsGet then words each course's tactic from ExpectWaku. Each step catches
 * its own errors, shows them as a warning titled after the function and returns what it has, an
 * empty entry on failure.
 */
#include "engine/mMermaid2.h"

#include "common/errors.h"
#include "common/strutil.h"
#include "engine/engine.h"
#include "engine/mermaid_rules.h"

#include <algorithm>
#include <exception>

namespace {

constexpr int kFrames = 6;

bool validFrame(int frame) { return frame >= 1 && frame <= kFrames; }

// The racer of a frame; a frame number outside 1-6 (a course no prediction has filled yet)
// has no racer and reads as zero figures. A bad race number still raises error 9.
QString racerOf(Engine& e, int raceNo, int frame)
{
    return validFrame(frame) ? e.Bangumi.SensyuNo(raceNo, frame) : QString();
}

// Both overloads show a warning box titled with the failing function's name; a standard
// exception's text is read as local 8-bit.
void showError(Engine& e, const QvError& err, const QString& title) { ShowEngineError(e, err.description(), title); }

void showError(Engine& e, const std::exception& err, const QString& title)
{
    ShowEngineError(e, QString::fromLocal8Bit(err.what()), title);
}

// Power, inside index net of this meeting's mean course, and the racer's course type.
int readRacer(Engine& e, int frame, const QString& racer)
{
    EngineState& st = e.st;
    // InSisuNet is the racer file's inside index less the racer's mean course in this meeting,
    // looked up through the racer's index in the program.
    const float meetingCourse = e.Meeting.MeetingAverages(e.Bangumi.SensyuNoToIndex(racer)).Course;
    st.InSisuNet[frame] = e.Sensyu.InSisu(racer) - meetingCourse;
    st.CoursePower[frame] = CoursePowerOf(e.Sensyu.Ability(racer), e.Sensyu.Sex(racer));
    return TokuiCourseTypeGet(e, racer);
}

// Stores a value computed in double the way the single-precision arrays keep it.
float single(double v) { return float(v); }

} // namespace

// Tries, in order, the fixed entry, the start exhibition's courses, the rule for stadium "03" and
// the standard score. TacticsGet then runs on the resulting ExpectWaku. Returns the frames in
// course order, for example "123456".
QString EntryCourseExpect(Engine& e, int raceNo, bool fixed)
{
    QString entry;
    try {
        if (fixed) {
            for (int f = 1; f <= kFrames; ++f) {
                e.st.ExpectCourse[f] = f;
                e.st.ExpectWaku[f] = f;
            }
            entry = QStringLiteral("123456");
        } else if (e.st.StartExhibitionLoaded) {
            entry = ExhibitionEntry(e, raceNo);
        } else if (e.Bangumi.KyoteijyoCode() == QLatin1String("03")) {
            entry = EntryCourseExpect03(e, raceNo);
        } else {
            entry = EntryCourseExpectStandard(e, raceNo);
        }
        TacticsGet(e, raceNo);
    } catch (const QvError& err) {
        showError(e, err, QStringLiteral("EntryCourseExpectErr"));
    } catch (const std::exception& err) {
        showError(e, err, QStringLiteral("EntryCourseExpectErr"));
    }
    return entry;
}

QString ExhibitionEntry(Engine& e, int raceNo)
{
    Q_UNUSED(raceNo);
    QString entry;
    // At each course the lowest frame seen there wins. A frame seen at a course already taken
    // keeps its old ExpectCourse. The entry gets one digit per course found, so it has fewer than
    // six digits when a course was not seen.
    for (int c = 1; c <= kFrames; ++c) {
        for (int f = 1; f <= kFrames; ++f) {
            if (e.st.StartExhibitionRec[f].Course == c) {
                e.st.ExpectCourse[f] = c;
                e.st.ExpectWaku[c] = f;
                entry += QString::number(f);
                break;
            }
        }
        // A course nobody took keeps the frame it had.
    }
    return entry;
}

QString EntryCourseExpectStandard(Engine& e, int raceNo)
{
    try {
        EngineState& st = e.st;
        auto& target = st.CourseTarget;
        const auto& net = st.InSisuNet;
        std::array<int, kFrames + 1> startsIn1{};
        int innerMinded = 0, free = 0;
        // Reads each racer (filling InSisuNet and CoursePower) and starts its target at its course
        // type; types 1..3 count as inside-minded, type 0 as free.
        for (int f = 1; f <= kFrames; ++f) {
            const QString racer = e.Bangumi.SensyuNo(raceNo, f);
            const int type = readRacer(e, f, racer);
            target[f] = float(type);
            startsIn1[f] = e.Sensyu.CourseSyussoTimes(racer, 1);
            if (type >= 1 && type <= 3)
                ++innerMinded;
            else if (type == 0)
                ++free;
        }

        // Nobody wants the inside: racers who usually take it go for course 2.
        if (innerMinded == 0) {
            // All six free: racers with net 70 or more aim at course 2, and the rest aim two
            // courses out, so frame 3 aims at 5.
            if (free == kFrames) {
                for (int f = 1; f <= kFrames; ++f)
                    target[f] = net[f] >= 70 ? 2.0f : float(f + 2);
            } else {
                for (int f = 1; f <= kFrames; ++f)
                    if (net[f] >= 60)
                        target[f] = 2.0f;
            }
        }
        // Frame 1 aims at course 2 when its target is 0 or 3, or when it is 5 and its net is 60 or
        // more.
        if (target[1] == 0.0f || target[1] == 3.0f || (target[1] == 5.0f && net[1] >= 60))
            target[1] = 2.0f;
        // Any target still 0 goes just outside the frame: frame 4 with net 75 aims at 5.8, and
        // with net 50 at 6.2.
        for (int f = 1; f <= kFrames; ++f)
            if (target[f] == 0.0f)
                target[f] = single(f + (net[f] >= 70 ? 1.8 : 2.2));

        // Target 2, net 60, class A1, frame 3 and 50 starts from course 1 give 2 - 0.6 - 0.2 + 0.3
        // - 0.4 = 1.1; each step is rounded to single precision.
        for (int f = 1; f <= kFrames; ++f) {
            float score = single(double(target[f]) - double(net[f]) / 100.0);
            const QString cls = e.Bangumi.SensyuClass(raceNo, f);
            if (cls == QLatin1String("A1"))
                score = single(double(score) - 0.2);
            else if (cls == QLatin1String("A2"))
                score = single(double(score) - 0.1);
            if (f <= 4)
                score = single(double(score) + f / 10.0);
            else if (f == 5)
                score = single(double(score) + 0.35);
            else
                score = single(double(score) + 0.3);
            if (startsIn1[f] >= 50)
                score = single(double(score) - 0.4);
            else if (startsIn1[f] >= 30)
                score = single(double(score) - 0.2);
            st.CourseScore[f] = score;
        }
        return ChooseCourse(e);
    } catch (const QvError& err) {
        showError(e, err, QStringLiteral("EntryCourseExpectStandardErr"));
    } catch (const std::exception& err) {
        showError(e, err, QStringLiteral("EntryCourseExpectStandardErr"));
    }
    return QString();
}

QString EntryCourseExpect03(Engine& e, int raceNo)
{
    try {
        EngineState& st = e.st;
        for (int f = 1; f <= kFrames; ++f) {
            const QString racer = e.Bangumi.SensyuNo(raceNo, f);
            // The power of this race's racers, so that the conflict rule never sees the figures
            // of a race shown earlier.
            const int type = readRacer(e, f, racer);
            // Only course types 1, 9 and 10 keep their value as the aim, and every other type aims
            // at 4. The score is the starting target, so between two boats that started at the
            // same aim the later frame always moves out.
            st.CourseTarget[f] = (type == 1 || type == 9 || type == 10) ? float(type) : 4.0f;
            st.CourseScore[f] = st.CourseTarget[f];
        }
        return ChooseCourse(e);
    } catch (const QvError& err) {
        showError(e, err, QStringLiteral("EntryCourseExpect03Err"));
    } catch (const std::exception& err) {
        showError(e, err, QStringLiteral("EntryCourseExpect03Err"));
    }
    return QString();
}

QString ChooseCourse(Engine& e)
{
    QString entry;
    try {
        EngineState& st = e.st;
        auto& target = st.CourseTarget;
        const auto& score = st.CourseScore;
        const auto& power = st.CoursePower;

        // Settle every contested course from the inside out; a loser moves one course out and
        // meets the boats aiming there on a later round. A round where no boat aims changes
        // nothing, and targets only ever grow: the rounds start at the lowest aim and end past
        // the highest.
        qint64 low = RoundHalfEven(target[1]), high = low;
        for (int f = 2; f <= kFrames; ++f) {
            low = std::min(low, RoundHalfEven(target[f]));
            high = std::max(high, RoundHalfEven(target[f]));
        }
        // Aims are settled from max(low, 1) upward and never past 115, even when a target rounds
        // higher.
        for (int a = int(std::clamp<qint64>(low, 1, 116)); a <= 115 && a <= high; ++a) {
            // Each boat b at aim a meets every later frame j at the same aim until b itself loses.
            for (int b = 1; b <= kFrames - 1; ++b) {
                if (RoundHalfEven(target[b]) != a)
                    continue;
                for (int j = b + 1; j <= kFrames; ++j) {
                    if (RoundHalfEven(target[j]) != a)
                        continue;
                    // The lower frame b loses only with a higher score and less than 85% of j's
                    // power, rounded. For example, power 10 against 12 tests 10 < round(10.2) =
                    // 10, which is false, so j moves out.
                    if (score[b] > score[j] && power[b] < RoundHalfEven(power[j] * 0.85)) {
                        target[b] += 1;
                        // Raising high lets the rounds reach a loser pushed past the old highest
                        // aim.
                        high = std::max(high, RoundHalfEven(target[b]));
                        break;
                    }
                    target[j] += 1;
                    high = std::max(high, RoundHalfEven(target[j]));
                }
            }
        }

        std::array<float, kFrames + 1> kept{};
        std::array<float, kFrames> sorted{};
        for (int f = 1; f <= kFrames; ++f) {
            target[f] = single(double(target[f]) + f / 1000.0); // equal targets: the lower frame first
            kept[f] = target[f];
            sorted[size_t(f - 1)] = target[f];
        }
        // Bubble sort of the six targets, ascending; the k-th smallest gives course k.
        for (int pass = 0; pass < kFrames - 1; ++pass)
            for (int i = 0; i < kFrames - 1; ++i)
                if (sorted[size_t(i)] > sorted[size_t(i + 1)])
                    std::swap(sorted[size_t(i)], sorted[size_t(i + 1)]);

        // Each frame takes one course even if two values were ever equal.
        std::array<bool, kFrames + 1> placed{};
        for (int k = 1; k <= kFrames; ++k) {
            for (int f = 1; f <= kFrames; ++f) {
                if (!placed[f] && kept[f] == sorted[size_t(k - 1)]) {
                    placed[f] = true;
                    st.ExpectCourse[f] = k;
                    st.ExpectWaku[k] = f;
                    entry += QString::number(f);
                    break;
                }
            }
        }
    } catch (const QvError& err) {
        showError(e, err, QStringLiteral("ChooseCourseErr"));
    } catch (const std::exception& err) {
        showError(e, err, QStringLiteral("ChooseCourseErr"));
    }
    return entry;
}

// Course 1 always gets TacticNige. Each later course c compares the racer there with the racer at
// c - 1 (start timing, start order, ability, outer motor) and passes the word already given to the
// inner course. A course whose ExpectWaku is outside 1..6 has an empty racer and a motor of 0.
void TacticsGet(Engine& e, int raceNo)
{
    try {
        EngineState& st = e.st;
        auto& tactics = st.ExpectTactics;
        const cSensyuFile& s = e.Sensyu;
        tactics[1] = TacticNige();
        for (int c = 2; c <= kFrames; ++c) {
            const int innerFrame = st.ExpectWaku[c - 1];
            const int outerFrame = st.ExpectWaku[c];
            const QString inner = racerOf(e, raceNo, innerFrame);
            const QString outer = racerOf(e, raceNo, outerFrame);
            TacticFigures fig;
            fig.innerStart = s.CourseStartTiming(inner, c - 1);
            fig.outerStart = s.CourseStartTiming(outer, c);
            fig.innerOrder = s.CourseStartHatujyun(inner, c - 1);
            fig.outerOrder = s.CourseStartHatujyun(outer, c);
            fig.innerAbility = s.Ability(inner);
            fig.outerAbility = s.Ability(outer);
            fig.outerMotor = validFrame(outerFrame) ? e.Bangumi.MotorFSyoritu(raceNo, outerFrame) : 0.0f;
            tactics[c] = TacticWord(c, fig, tactics[c - 1]);
        }
        // No record from the course: nothing to say about the tactic there.
        for (int c = 1; c <= kFrames; ++c)
            if (s.CourseSyussoTimes(racerOf(e, raceNo, st.ExpectWaku[c]), c) == 0)
                tactics[c] = TacticBlank();
    } catch (const QvError& err) {
        showError(e, err, QStringLiteral("TacticsGetErr"));
    } catch (const std::exception& err) {
        showError(e, err, QStringLiteral("TacticsGetErr"));
    }
}
