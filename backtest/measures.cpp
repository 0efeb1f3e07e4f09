#include "backtest/measures.h"

#include "common/kyotei.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <atomic>
#include <thread>
#include <vector>

QString BetListName(int list)
{
    static const char16_t* names[kBetLists] = {u"２連単本線", u"２連単押さえ", u"３連単本線", u"３連単押さえ",
                                               u"２連複",     u"３連複",       u"ユーザー指数"};
    return list >= 0 && list < kBetLists ? QString::fromUtf16(names[list]) : QString();
}

QString ForecasterName(int f)
{
    static const char16_t* names[kForecasters] = {u"波平", u"舟吉", u"洋助"};
    return f >= 0 && f < kForecasters ? QString::fromUtf16(names[f]) : QString();
}

namespace {

// splitmix64: small, fast and the same on every platform.
struct Rng {
    uint64_t s;
    uint64_t next()
    {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};


struct Acc {
    GroupSummary g;
    // Per race that was run: each list's stake and payout, for the bootstrap.
    QVector<std::array<std::pair<int32_t, int32_t>, kBetLists>> perRace;
    std::array<int64_t, kBetLists> profit{}, peak{};
    std::array<int, kBetLists> run{};
};

void add(Acc& a, const RaceOutcome& r)
{
    GroupSummary& g = a.g;
    ++g.Races;
    if (r.Cancelled)
        ++g.Cancelled;
    if (r.Void)
        ++g.Void;
    if (r.Cancelled || r.Void)
        return;
    for (int f = 0; f < kForecasters; ++f) {
        const int h = r.Honmei[size_t(f)];
        if (h == 0)
            continue;
        ForecasterRates& fr = g.Forecasters[size_t(f)];
        ++fr.Races;
        fr.Win += r.Places[1] == h;
        fr.TopTwo += r.Places[1] == h || r.Places[2] == h;
        fr.TopThree += r.Places[1] == h || r.Places[2] == h || r.Places[3] == h;
    }
    if (r.EntryKnown) {
        ++g.Entry.Races;
        g.Entry.Boats += 6;
        g.Entry.BoatsRight += r.EntryBoats;
        g.Entry.RacesAllRight += r.EntryAll;
    }
    std::array<std::pair<int32_t, int32_t>, kBetLists> money{};
    for (int l = 0; l < kBetLists; ++l) {
        const ListOutcome& o = r.Lists[size_t(l)];
        money[size_t(l)] = {int32_t(100 * o.Bets), int32_t(std::min<int64_t>(o.Payout, INT32_MAX))};
    }
    a.perRace.append(money);
    for (int l = 0; l < kBetLists; ++l) {
        const ListOutcome& o = r.Lists[size_t(l)];
        ListSummary& s = g.Lists[size_t(l)];
        s.Refunds += o.Refunds;
        if (o.Bets == 0)
            continue;
        ++s.Races;
        s.Bets += o.Bets;
        s.Hits += o.Hits;
        s.Specials += o.Specials;
        s.Stake += 100 * o.Bets;
        s.Payout += o.Payout;
        int64_t& profit = a.profit[size_t(l)];
        profit += o.Payout - 100 * o.Bets;
        a.peak[size_t(l)] = std::max(a.peak[size_t(l)], profit);
        s.MaxDrawdown = std::max(s.MaxDrawdown, a.peak[size_t(l)] - profit);
        int& run = a.run[size_t(l)];
        run = o.Payout > 0 ? 0 : run + 1;
        s.LongestLosingRun = std::max(s.LongestLosingRun, run);
    }
}

// 90 % percentile intervals of every list's return rate over the group's races drawn with
// replacement; one draw of races serves all lists.
//
// A resample's sums are worked out without multiplying out every race: the stakes of a race
// depend only on how many bets each list had, and a year has few such patterns, so a pattern's
// stakes count once per draw of its races; payouts are rare (most bets lose), so only the races
// that paid are summed, each times the number of its draws. The sums are exactly those of adding
// the drawn races one by one.
void bootstrap(GroupSummary& g, const QVector<std::array<std::pair<int32_t, int32_t>, kBetLists>>& races, uint64_t seed)
{
    const qsizetype n = races.size();
    if (n == 0)
        return;
    using Stakes = std::array<int32_t, kBetLists>;
    std::vector<Stakes> patterns;
    std::vector<std::vector<uint32_t>> racesOf; // per pattern, in race order
    std::map<Stakes, size_t> patternIndex;
    struct Paid {
        uint32_t race;
        int32_t yen;
    };
    std::array<std::vector<Paid>, kBetLists> paid; // per list, in race order
    for (qsizetype i = 0; i < n; ++i) {
        Stakes stakes{};
        for (int l = 0; l < kBetLists; ++l) {
            stakes[size_t(l)] = races[i][size_t(l)].first;
            if (races[i][size_t(l)].second != 0)
                paid[size_t(l)].push_back({uint32_t(i), races[i][size_t(l)].second});
        }
        const auto [it, added] = patternIndex.try_emplace(stakes, patterns.size());
        if (added) {
            patterns.push_back(stakes);
            racesOf.emplace_back();
        }
        racesOf[it->second].push_back(uint32_t(i));
    }

    Rng rng{seed};
    const uint32_t count = uint32_t(n);
    std::array<std::vector<double>, kBetLists> rates;
    for (auto& r : rates)
        r.reserve(kBootstrapSamples);
    std::vector<uint32_t> drawn(static_cast<size_t>(n));
    for (int b = 0; b < kBootstrapSamples; ++b) {
        std::fill(drawn.begin(), drawn.end(), 0u);
        qsizetype i = 0;
        for (; i + 1 < n; i += 2) {
            const uint64_t bits = rng.next();
            ++drawn[ScaledDraw(uint32_t(bits), count)];
            ++drawn[ScaledDraw(uint32_t(bits >> 32), count)];
        }
        if (i < n)
            ++drawn[ScaledDraw(uint32_t(rng.next()), count)];
        std::array<int64_t, kBetLists> stake{}, payout{};
        for (size_t p = 0; p < patterns.size(); ++p) {
            int64_t times = 0;
            for (const uint32_t race : racesOf[p])
                times += drawn[race];
            for (int l = 0; l < kBetLists; ++l)
                stake[size_t(l)] += times * patterns[p][size_t(l)];
        }
        for (int l = 0; l < kBetLists; ++l) {
            int64_t sum = 0;
            for (const Paid& e : paid[size_t(l)])
                sum += int64_t(drawn[e.race]) * e.yen;
            payout[size_t(l)] = sum;
        }
        for (int l = 0; l < kBetLists; ++l)
            rates[size_t(l)].push_back(stake[size_t(l)] > 0 ? double(payout[size_t(l)]) * 100.0 / double(stake[size_t(l)]) : 0.0);
    }
    for (int l = 0; l < kBetLists; ++l) {
        ListSummary& s = g.Lists[size_t(l)];
        if (s.Stake == 0)
            continue;
        std::vector<double>& r = rates[size_t(l)];
        std::sort(r.begin(), r.end());
        s.Low = r[size_t(kBootstrapSamples * 5 / 100)];
        s.High = r[size_t(kBootstrapSamples * 95 / 100 - 1)];
    }
}

QString confidenceKey(int percent)
{
    return percent == 0 ? QStringLiteral("なし") : QString::number(percent) + QLatin1Char('%');
}

// The race type without the frames it names ("三ツ巴戦 ①②③" -> "三ツ巴戦").
QString raceTypeKey(const QString& type)
{
    const QString t = type.trimmed();
    static const QRegularExpression blanks(QStringLiteral("[ 　]"));
    const qsizetype blank = t.indexOf(blanks);
    const QString name = blank >= 0 ? t.left(blank) : t;
    return name.isEmpty() ? QStringLiteral("なし") : name;
}

} // namespace

BacktestSummary Summarize(const QVector<RaceOutcome>& races, const QDate& from, const QDate& to, int days)
{
    BacktestSummary out;
    out.From = from;
    out.To = to;
    out.Days = days;
    Acc all;
    all.g.Dimension = QStringLiteral("全体");
    all.g.Key = QStringLiteral("全体");
    // Groups by dimension, each ordered by its key.
    static const char16_t* dims[] = {u"場", u"グレード", u"レース型", u"信頼度", u"月"};
    std::array<QMap<QString, Acc>, 5> groups;
    for (const RaceOutcome& r : races) {
        add(all, r);
        const QString keys[5] = {QStringLiteral("%1 %2").arg(r.Stadium, 2, 10, QLatin1Char('0')).arg(KyoteijyoName(r.Stadium)),
                                 r.Grade.isEmpty() ? QStringLiteral("OTHER") : r.Grade,
                                 raceTypeKey(r.RaceType),
                                 confidenceKey(r.Confidence), r.Date.toString(QStringLiteral("yyyy/MM"))};
        for (int d = 0; d < 5; ++d) {
            Acc& a = groups[size_t(d)][keys[d]];
            if (a.g.Dimension.isEmpty()) {
                a.g.Dimension = QString::fromUtf16(dims[d]);
                a.g.Key = keys[d];
            }
            add(a, r);
        }
        for (int l = 0; l < kBetLists; ++l)
            out.Profit[size_t(l)].append(all.profit[size_t(l)]);
    }
    // The groups' intervals on both cores; each group has its own seed, so the result does not
    // depend on which thread drew it.
    QVector<Acc*> accs{&all};
    for (auto& dim : groups)
        for (auto it = dim.begin(); it != dim.end(); ++it)
            accs.append(&it.value());
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i; (i = next.fetch_add(1)) < accs.size();)
            bootstrap(accs[i]->g, accs[i]->perRace, kBootstrapSeed + uint64_t(i));
    };
    std::thread other(work);
    work();
    other.join();
    for (Acc* a : accs)
        out.Groups.append(a->g);
    return out;
}
