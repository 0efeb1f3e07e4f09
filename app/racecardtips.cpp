/*
 * Holds the header tooltip texts of the race card window's three tables as fixed arrays of UTF-16
 * literals, one entry per column in column order, and hands out the one a column asks for.
 * RaceCardColumnTip picks the array by table, and Tip checks the column against that array's own
 * size, so a column outside it gives an empty string.
 */
#include "app/racecardtips.h"

#include <array>

namespace {

// flexBangumi, 23 columns.
constexpr std::array<const char16_t*, 23> kRaceCard{
    u"枠番（ボートの番号 1～6）",
    u"選手の登録番号",
    u"選手氏名（女子選手は色を変えて表示）",
    u"年齢",
    u"出身地",
    u"体重 (kg)",
    u"級別（A1・A2・B1・B2）",
    u"全国勝率",
    u"全国 2連対率 (%)",
    u"当地（この競艇場）の勝率",
    u"当地（この競艇場）の 2連対率 (%)",
    u"モーター番号",
    u"モーターの 2連対率 (%)",
    u"ボート番号",
    u"ボートの 2連対率 (%)",
    u"今節これまでの着順",
    u"今節の得点率と（順位）",
    u"スタート展示の進入コース",
    u"",
    u"スタート展示のスタートタイミング",
    u"展示タイム（クリックで自分の計ったタイムを入力）",
    u"チルト角度",
    u"早見：この日のもう一つの出走レース（クリックでそのレースへ）",
};

// flexSensyu, 26 columns.
constexpr std::array<const char16_t*, 26> kRacers{
    u"枠番",
    u"性別",
    u"生年月日",
    u"血液型",
    u"養成期（何期生か）",
    u"期の勝率",
    u"期の 2連対率 (%)",
    u"期の 3連対率 (%)",
    u"能力指数",
    u"近況：能力指数の前期からの上がり下がり",
    u"平均スタートタイミング（1/100 秒）",
    u"平均スタート順位",
    u"1着回数",
    u"2着回数",
    u"出走回数",
    u"優出（優勝戦出場）回数",
    u"優勝回数",
    u"フライング回数",
    u"出遅れ回数",
    u"得意コース（コース別成績から見た型）",
    u"イン指数（1コースの取りやすさ）",
    u"単勝率 (%)",
    u"ユーザー指数（オプションの「ユーザー予想指数」で定義）",
    u"予想家 波平の印",
    u"予想家 舟吉の印",
    u"予想家 洋助の印",
};

// flexCourse, 12 columns.
constexpr std::array<const char16_t*, 12> kCourses{
    u"予想進入コース",
    u"枠番",
    u"選手氏名",
    u"このコースでの平均スタートタイミング（1/100 秒）",
    u"このコースでの平均スタート順位",
    u"このコースでの出走回数",
    u"このコースでの 2連対率 (%)",
    u"このコースでの 3連対率 (%)",
    u"このコースでの 1着回数",
    u"このコースでの 2着回数",
    u"このコースでの 3着回数",
    u"予想される戦法",
};

// N is the size of the array passed in, so each table is bounded by its own count: col 22 is the
// last entry of kRaceCard, while col 22 of kCourses already gives an empty tip.
template <size_t N>
QString Tip(const std::array<const char16_t*, N>& tips, int col)
{
    // The cast to size_t comes only after col >= 0 holds, so a negative column cannot wrap round
    // to a huge index.
    return col >= 0 && size_t(col) < N ? QString::fromUtf16(tips[size_t(col)]) : QString();
}

} // namespace

QString RaceCardColumnTip(RaceCardTable table, int col)
{
    switch (table) {
    case RaceCardTable::RaceCard: return Tip(kRaceCard, col);
    case RaceCardTable::Racers: return Tip(kRacers, col);
    case RaceCardTable::Courses: return Tip(kCourses, col);
    }
    // Reached only for a value outside the three enumerators, such as one cast from an int; it
    // gives an empty tooltip.
    return {};
}
