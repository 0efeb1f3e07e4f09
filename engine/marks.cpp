/*
 * Turns per-frame scores into rankings for three fixed forecasters. Each *Values function computes
 * a float for frames 1..6 from e.Bangumi, e.Sensyu and the predicted courses and course figures in
 * e.st. The matching *Score passes those values to RankSort and keeps only the rank of each frame.
 * RaceMarksGet runs Namihei, Funakichi and Yosuke in that order, so if an earlier one raises, the
 * later ones are not computed.
 */
#include "engine/marks.h"

#include "common/checkedmath.h"

#include "common/errors.h"
#include "engine/engine.h"

#include <cfloat>
#include <cmath>
#include <optional>

void RankSort(std::span<const float> values, int lo, int hi, bool ascending, std::vector<int>& rank,
              std::vector<int>& item)
{
    const auto size = qsizetype(values.size());
    // Bounds are checked against the span itself. On failure both vectors are zero-filled to the
    // span's length, not to hi + 1.
    if (lo < 0 || hi < lo || hi >= size) {
        rank.assign(values.size(), 0);
        item.assign(values.size(), 0);
        return;
    }
    rank.assign(size_t(hi) + 1, 0);
    item.assign(size_t(hi) + 1, 0);

    // Only lo..hi of this copy is reordered. Entries below lo stay where they are and are never
    // read.
    std::vector<float> sorted(values.begin(), values.begin() + hi + 1);
    for (int e = lo; e < hi; ++e)
        for (int i = e + 1; i <= hi; ++i) {
            const bool swap = ascending ? sorted[size_t(e)] > sorted[size_t(i)] : sorted[size_t(e)] < sorted[size_t(i)];
            if (swap)
                std::swap(sorted[size_t(e)], sorted[size_t(i)]);
        }
    // Matching every position against every item is what gives ties their shared rank.
    for (int k = lo; k <= hi; ++k)
        for (int i = lo; i <= hi; ++i)
            if (values[size_t(i)] == sorted[size_t(k)]) {
                // Worked example, ascending over 1..3 with values 3, 1, 2: sorted is 1, 2, 3, so
                // rank[1..3] = 3, 1, 2 and item[1..3] = 2, 3, 1.
                rank[size_t(i)] = k;
                item[size_t(k)] = i;
            }
}

void RankSort(const FrameValues& values, bool ascending, FrameRanks& rank, FrameRanks& item)
{
    std::vector<int> r, it;
    RankSort(std::span<const float>(values), 1, 6, ascending, r, it);
    rank.fill(0);
    item.fill(0);
    for (int f = 1; f <= 6; ++f) {
        rank[size_t(f)] = r[size_t(f)];
        item[size_t(f)] = it[size_t(f)];
    }
}

namespace {

int checkedCourse(int course)
{
    // Courses are used as indices into e.st.KDataCourse, so anything outside 1..6 raises instead.
    if (course < 1 || course > 6)
        RaiseError(ErrIndexOutOfRange);
    return course;
}


FrameRanks ranks(const FrameValues& values, bool ascending)
{
    FrameRanks rank{}, item{};
    RankSort(values, ascending, rank, item);
    return rank;
}

} // namespace

FrameValues NamiheiValues(Engine& e, int raceNo)
{
    FrameValues v{};
    for (int f = 1; f <= 6; ++f) {
        const QString no = e.Bangumi.SensyuNo(raceNo, f);
        const cBangumiFile& b = e.Bangumi;
        // The final - f / 100 makes equal totals distinct. Because this ranking is largest first,
        // the lower frame wins: equal totals of 70 become 69.99 for frame 1 and 69.98 for frame 2.
        v[size_t(f)] = ToSingle(10.0 * b.SensyuZenkokuSyoritu(raceNo, f) + b.SensyuZenkokuFSyoritu(raceNo, f)
                                + b.MotorFSyoritu(raceNo, f) + (50.0 - 100.0 * e.Sensyu.StartTiming(no)) - f / 100.0);
    }
    return v;
}

FrameValues FunakichiValues(Engine& e, int raceNo)
{
    FrameValues v{};
    for (int f = 1; f <= 6; ++f) {
        // Frame f is looked up by its predicted course. The kind 1 and kind 2 figures added below
        // therefore belong to the course the boat is expected to take, not to its frame.
        const int c = checkedCourse(e.st.ExpectCourse[size_t(f)]);
        const auto& k = e.st.KDataCourse[size_t(c)];
        v[size_t(f)] = ToSingle(0.33 * e.Bangumi.SensyuZenkokuFSyoritu(raceNo, f) + e.Bangumi.Tansyoritu(raceNo, f)
                                + 0.01 * e.Bangumi.MotorFSyoritu(raceNo, f) + 0.33 * (double(k[1]) + k[2])
                                - f / 1000.0);
    }
    return v;
}

FrameValues YosukeValues(Engine& e, int raceNo)
{
    FrameValues v{};
    for (int f = 1; f <= 6; ++f) {
        float score = 0;
        // A step that fails for any reason (no such racer or course, division by zero,
        // overflow) leaves 40 and the next step works on that. A zero rate to divide by is
        // common (a course the racer never took), so that failure and an overflow are told
        // without raising an error.
        auto step = [&](auto compute) {
            try {
                // Each step receives the previous score, so after a failure the chain continues
                // from 40. With a zero CourseFSyoritu, step three gives 40; step four, with a
                // national win rate of 5, then gives 8.
                const std::optional<double> v = compute(double(score));
                score = v && FitsSingle(*v) ? float(*v) : 40.0f;
            } catch (const QvError&) {
                score = 40.0f;
            }
        };
        auto divide = [](double a, double b) -> std::optional<double> {
            if (b == 0.0)
                return std::nullopt;
            return a / b;
        };
        QString no;
        int c = 0;
        try {
            no = e.Bangumi.SensyuNo(raceNo, f);
            c = e.st.ExpectCourse[size_t(f)];
        } catch (const QvError&) {
            // Silent by design: without a racer every step below gives 40.
        }
        step([&](double) -> std::optional<double> { return double(e.Sensyu.CourseStartHatujyun(no, c)); });
        step([&](double s) -> std::optional<double> { return s * e.Bangumi.SensyuZenkokuFSyoritu(raceNo, f); });
        step([&](double s) { return divide(s, e.Sensyu.CourseFSyoritu(no, c)); });
        step([&](double s) { return divide(s, e.Bangumi.SensyuZenkokuSyoritu(raceNo, f)); });
        // This ranking is smallest first, so subtracting f / 1000 lets the higher frame win a tie.
        step([&](double s) -> std::optional<double> { return s - f / 1000.0; });
        v[size_t(f)] = score;
    }
    return v;
}

FrameRanks NamiheiScore(Engine& e, int raceNo) { return ranks(NamiheiValues(e, raceNo), false); }
FrameRanks FunakichiScore(Engine& e, int raceNo) { return ranks(FunakichiValues(e, raceNo), false); }
FrameRanks YosukeScore(Engine& e, int raceNo) { return ranks(YosukeValues(e, raceNo), true); }

RaceMarks RaceMarksGet(Engine& e, int raceNo)
{
    RaceMarks m;
    m.Namihei = NamiheiScore(e, raceNo);
    m.Funakichi = FunakichiScore(e, raceNo);
    m.Yosuke = YosukeScore(e, raceNo);
    return m;
}
