/*
 * Builds the forecast verdict. RecommendRank fills e.st.RecommendProb and e.st.RecommendOrder, and
 * RecommendBetsGet derives fixed bet patterns from that order. ConfidenceGet reads both arrays
 * back, so it depends on RecommendRank having run for the same race. RacePlacesGet, BetHits and
 * ResultBetType check bets against e.Kekka.
 */
#include "engine/recommend.h"

#include "common/errors.h"
#include "common/format.h"
#include "common/kyotei.h"
#include "common/strutil.h"
#include "engine/engine.h"
#include "engine/forecastdata.h"
#include "engine/marks.h"

#include <cfloat>
#include <cmath>
#include <algorithm>
#include <initializer_list>

namespace {

bool isFrame(int f) { return f >= 1 && f <= 6; }

// Frames are written in list order and Count is the list's length, so bet({4, 2}, true) gives
// Frames 4, 2, 0 with Count 2.
Bet bet(std::initializer_list<int> frames, bool main)
{
    Bet b;
    for (int f : frames)
        b.Frames[size_t(b.Count++)] = f;
    b.Main = main;
    return b;
}

// The frame ranked first by a raw rate: of several frames sharing the best rate the
// highest-numbered one (the tie rule of RankSort).
int bestBy(Engine& e, int raceNo, float (cBangumiFile::*rate)(int, int) const)
{
    FrameValues v{};
    for (int f = 1; f <= 6; ++f)
        v[size_t(f)] = (e.Bangumi.*rate)(raceNo, f);
    FrameRanks rank{}, item{};
    RankSort(v, false, rank, item);
    return item[1];
}

} // namespace

float MotorCorrected(Engine& e, float motorRate, int raceNo, int wakuNo)
{
    const QString t = e.Bangumi.Seiseki(raceNo, wakuNo);
    const int n = int(t.size());
    if (n == 0)
        return motorRate;
    int j = 0;
    // Every character of Seiseki counts toward n, but only '1' and '2' add to j. A motorRate of 40
    // with Seiseki "1243" gives (800 + 2) / 24 ≈ 33.4.
    for (QChar c : t)
        if (c == QLatin1Char('1') || c == QLatin1Char('2'))
            ++j;
    return float((20.0 * motorRate + j) / (n + 20));
}

bool RecommendRank(Engine& e, int raceNo)
{
    e.st.RecommendProb.fill(0.0f);
    e.st.RecommendOrder.fill(0);
    try {
        const cBangumiFile& b = e.Bangumi;
        std::array<float, 7> w{};
        for (int f = 1; f <= 6; ++f)
            w[size_t(f)] = b.SensyuZenkokuSyoritu(raceNo, f);
        std::array<int, 7> d{};
        if (!StrengthClasses(w, d))
            return false; // all six rates equal
        const int stadium = e.StadiumNumber();
        const bool fullWeight = b.Grade() == QStringLiteral("SG");
        FrameValues score{};
        for (int f = 1; f <= 6; ++f) {
            const int cls = d[size_t(f)];
            // A class outside the table's range ends the ranking with false before Value is
            // called.
            if (cls < 0 || cls >= ForecastDataTable::kClasses)
                return false;
            const float p = e.st.ForecastData.Value(f, cls, stadium); // error 9 without a table
            e.st.RecommendProb[size_t(f)] = p;
            const QString no = b.SensyuNo(raceNo, f);
            const int course = e.st.ExpectCourse[size_t(f)];
            // Outside SG races the forecast value counts at half weight. Tokutenritu is scaled by
            // 10, and - f / 1000 breaks ties in favour of the lower frame.
            const double s = (fullWeight ? double(p) : p / 2.0) - f / 1000.0
                             + MotorCorrected(e, b.MotorFSyoritu(raceNo, f), raceNo, f) + e.Sensyu.Ability(no)
                             + b.SensyuZenkokuFSyoritu(raceNo, f) + e.Sensyu.CourseFSyoritu(no, course)
                             + 10.0 * b.Tokutenritu(raceNo, f);
            // The exception from RaiseError lands in the catch (...) below, so an overflowing
            // score also returns false.
            if (!std::isfinite(s) || std::fabs(s) > double(FLT_MAX))
                RaiseError(ErrOverflow);
            score[size_t(f)] = float(s);
        }
        FrameRanks rank{}, item{};
        RankSort(score, false, rank, item);
        for (int k = 1; k <= 6; ++k)
            e.st.RecommendOrder[size_t(k)] = item[size_t(k)];
        return true;
    } catch (...) {
        return false;
    }
}

RecommendedBets RecommendBetsGet(const std::array<int, 7>& order)
{
    RecommendedBets bets;
    const int r1 = order[1], r2 = order[2], r3 = order[3], r4 = order[4];
    for (int a = 1; a <= 4; ++a) {
        if (!isFrame(order[size_t(a)]))
            return bets;
        for (int b = a + 1; b <= 4; ++b)
            if (order[size_t(a)] == order[size_t(b)])
                return bets;
    }
    // W marks main bets and N covering ones. Every list below puts its main bets first.
    const bool W = true, N = false;
    bets.Rentan2 = {bet({r1, r2}, W), bet({r2, r1}, W), bet({r1, r3}, W),
                    bet({r1, r4}, W), bet({r3, r1}, N), bet({r2, r3}, N)};
    bets.Rentan3 = {bet({r1, r2, r3}, W), bet({r1, r2, r4}, W), bet({r2, r1, r3}, W),
                    bet({r2, r1, r4}, W), bet({r1, r3, r2}, W), bet({r1, r3, r4}, W),
                    bet({r1, r4, r2}, W), bet({r1, r4, r3}, W), bet({r3, r1, r2}, N),
                    bet({r3, r1, r4}, N), bet({r2, r3, r1}, N), bet({r2, r3, r4}, N)};
    bets.Renfuku2 = {bet({r1, r2}, W), bet({r1, r3}, W), bet({r1, r4}, N), bet({r2, r3}, N)};
    bets.Renfuku3 = {bet({r1, r2, r3}, W), bet({r1, r2, r4}, W), bet({r1, r3, r4}, N),
                     bet({r2, r3, r4}, N)};
    return bets;
}

Confidence ConfidenceGet(Engine& e, int raceNo)
{
    const int bestWin = bestBy(e, raceNo, &cBangumiFile::SensyuZenkokuSyoritu);
    const int best2 = bestBy(e, raceNo, &cBangumiFile::SensyuZenkokuFSyoritu);
    const int top = e.st.RecommendOrder[1];
    // The favourite must also top both raw-rate rankings. A zeroed RecommendOrder gives top 0,
    // which the isFrame test rejects.
    if (top != bestWin || top != best2 || !isFrame(top))
        return {};
    float sum = 0;
    for (int f = 1; f <= 6; ++f)
        sum += e.st.RecommendProb[size_t(f)];
    if (sum == 0.0f)
        return {}; // no data values, no share
    // Example: forecast values summing to 0.5, with 0.2 for the favourite, give a share of 40, so
    // 50 is shown. A favourite value of 0.16 gives a share of 32 and would show 40.
    const float c = e.st.RecommendProb[size_t(top)] / sum * 100.0f;
    if (c >= 40.0f)
        return {top, 50};
    if (c >= 35.0f)
        return {top, 45};
    if (c >= 30.0f)
        return {top, 40};
    return {};
}

RacePlaces RacePlacesGet(const Engine& e, int raceNo)
{
    RacePlaces places{};
    for (int n = 1; n <= 3; ++n) {
        const int f = e.Kekka.ResultToWaku(raceNo, n);
        // A place counts only when the result names a frame and that frame's Order is numeric.
        // Otherwise the place is 0, which no bet frame matches.
        places[size_t(n)] = isFrame(f) && IsNumeric(e.Kekka.Order(raceNo, f)) ? f : 0;
    }
    return places;
}

bool BetHits(const Bet& bet, bool ordered, const RacePlaces& places)
{
    if (bet.Count < 2 || bet.Count > 3)
        return false;
    const auto first = bet.Frames.begin(), last = bet.Frames.begin() + bet.Count;
    for (int n = 1; n <= bet.Count; ++n) {
        const int f = places[size_t(n)];
        // Ordered bets compare frame by frame. Unordered ones only need each place's frame
        // somewhere in the bet, so 3-1-2 hits places 1, 2, 3. Only the first Count places are
        // checked.
        if (ordered ? bet.Frames[size_t(n - 1)] != f : std::find(first, last, f) == last)
            return false;
    }
    return true;
}

int ResultBetType(const Engine& e, int raceNo)
{
    const cKekkaFile& k = e.Kekka;
    const int r1 = k.ResultToWaku(raceNo, 1);
    const int r2 = k.ResultToWaku(raceNo, 2);
    auto placed = [&](int f) { return isFrame(f) && IsNumeric(k.Order(raceNo, f)); };
    // Example: if both top places are placed and DividendRensyoTansiki is 0, the result is 2
    // whatever the program's VoteType says.
    if (placed(r1) && placed(r2) && k.DividendRensyoTansiki(raceNo) < 1)
        return 2;
    return e.Bangumi.VoteType(raceNo);
}
