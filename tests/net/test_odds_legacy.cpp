// The old single odds page, built from the markers the reader follows.
#include "net/mOdds.h"

#include <gtest/gtest.h>

namespace {

QString trifectaOdds(int f, int s, int t) { return QStringLiteral("%1%2%3.5").arg(f).arg(s).arg(t); }
QString trioOdds(int a, int b, int c) { return QStringLiteral("%1%2%3.1").arg(a).arg(b).arg(c); }
QString exactaOdds(int f, int s) { return QStringLiteral("%1%2.2").arg(f).arg(s); }

// The k-th (1-based) boat of 1..6 other than the given ones.
int nthOther(int k, std::initializer_list<int> not_)
{
    for (int b = 1; b <= 6; ++b) {
        if (std::find(not_.begin(), not_.end(), b) != not_.end())
            continue;
        if (--k == 0)
            return b;
    }
    return 0;
}

QString font(int boat) { return QStringLiteral("<font color=\"#000\">%1</font>").arg(boat); }

QString legacyPage(const QString& date = QStringLiteral("20260725"))
{
    QString p = QStringLiteral("<HTML><!-- update time (") + date + QStringLiteral(" 13:46) -->\n<BODY>")
        + QStringLiteral("このデータは13時46分現在のものです<BR>\n３連単オッズ\n<TABLE border=1>\n");
    for (int block = 1; block <= 5; ++block) {
        p += QStringLiteral("<TR>");
        for (int f = 1; f <= 6; ++f) {
            const int s = nthOther(block, {f});
            const int t = nthOther(1, {f, s});
            p += QStringLiteral("<TD rowspan=\"4\">") + font(s) + QStringLiteral("</TD><TD>") + font(t)
                + QStringLiteral("</TD><TD align=\"right\">") + trifectaOdds(f, s, t) + QStringLiteral("</TD>");
        }
        p += QStringLiteral("</TR>\n");
        for (int row = 2; row <= 4; ++row) {
            p += QStringLiteral("<TR>");
            for (int h = 1; h <= 6; ++h) {
                const int s = nthOther(block, {h});
                const int t = nthOther(row, {h, s});
                p += QStringLiteral("<TD>") + font(t) + QStringLiteral("</TD><TD align=\"right\">") + trifectaOdds(h, s, t)
                    + QStringLiteral("</TD>");
            }
            p += QStringLiteral("</TR>\n");
        }
    }
    p += QStringLiteral("</TABLE>\n３連複オッズ\n<TABLE>\n");
    const int firstRows[5] = {0, 1, 3, 6, 10};
    for (int g = 4; g >= 1; --g) {
        const int first = 5 - g;
        p += QStringLiteral("<TR><TD rowspan=\"%1\">").arg(firstRows[g]) + font(first) + QStringLiteral("</TD>");
        for (int l = g; l >= 1; --l) {
            const int second = first + (g - l) + 1;
            p += QStringLiteral("<TD rowspan=\"%1\">").arg(l) + font(second) + QStringLiteral("</TD>");
            for (int third = second + 1; third <= 6; ++third)
                p += QStringLiteral("<TD>") + font(third) + QStringLiteral("</TD><TD align=right>") + trioOdds(first, second, third)
                    + QStringLiteral("</TD></TR>\n<TR>");
        }
        p += QStringLiteral("</TR>\n");
    }
    p += QStringLiteral("</TABLE>\n");
    auto pairs = [&](const QString& marker, bool upperOnly, const QString& sep) {
        p += marker + QStringLiteral("\n<TABLE>\n<TR><TH>1</TH><TH>2</TH></TR>\n");
        for (int row = 1; row <= 5; ++row) {
            p += QStringLiteral("<TR>");
            for (int j = 1; j <= 6; ++j) {
                const int other = nthOther(row, {j});
                if (upperOnly && other < j)
                    p += QStringLiteral("<TD class=\"x\">&nbsp;</TD><TD></TD>");
                else
                    p += QStringLiteral("<TD class=\"x\">%1</TD><TD class=\"o\">").arg(other) + exactaOdds(j, other).replace(QStringLiteral("."), sep)
                        + QStringLiteral("</TD>");
            }
            p += QStringLiteral("</TR>\n");
        }
        p += QStringLiteral("</TABLE>\n");
    };
    pairs(QStringLiteral("２連単オッズ"), false, QStringLiteral("."));
    pairs(QStringLiteral("２連複オッズ"), true, QStringLiteral("."));
    pairs(QStringLiteral("拡連複オッズ"), true, QStringLiteral("&nbsp;-&nbsp;"));
    return p + QStringLiteral("</BODY></HTML>\n");
}

QString flashPage(int race)
{
    return QStringLiteral("<html><!-- update time (20260725 15:10) -->\n<body>第%1レース　レース結果<br>\n").arg(race)
        + QStringLiteral("<table><tr><td>２連単</td><td>3-1</td><td>1,280円</td></tr></table></body></html>");
}

} // namespace

TEST(LegacyOdds, ReadsEveryTableFromThePage)
{
    mOdds m;
    ASSERT_TRUE(m.ReadOddsPage(legacyPage(), QStringLiteral("24"), 4, QStringLiteral("20260725")));
    const OddsRec& r = m.Odds[4];
    EXPECT_EQ(r.OddsKyoteijyoCode, QStringLiteral("24"));
    EXPECT_EQ(r.UpdateDate, QStringLiteral("20260725"));
    EXPECT_EQ(r.AsOfText, QStringLiteral("13時46分現在のものです"));
    int trifecta = 0;
    for (int f = 1; f <= 6; ++f)
        for (int s = 1; s <= 6; ++s)
            for (int t = 1; t <= 6; ++t)
                if (f != s && s != t && f != t) {
                    EXPECT_EQ(r.Trifecta[f][s][t], trifectaOdds(f, s, t)) << f << s << t;
                    ++trifecta;
                }
    EXPECT_EQ(trifecta, 120);
    EXPECT_EQ(r.Trio[1][2][3], trioOdds(1, 2, 3));
    EXPECT_EQ(r.Trio[6][4][5], trioOdds(4, 5, 6));
    EXPECT_EQ(r.Trio[3][1][2], trioOdds(1, 2, 3));
    EXPECT_EQ(r.Exacta[3][1], exactaOdds(3, 1));
    EXPECT_EQ(r.Exacta[1][3], exactaOdds(1, 3));
    EXPECT_EQ(r.Quinella[2][5], exactaOdds(2, 5));
    EXPECT_EQ(r.Quinella[5][2], exactaOdds(2, 5));
    EXPECT_EQ(r.Wide[1][2], QStringLiteral("12 - 2"));
    EXPECT_EQ(r.Wide[2][1], QStringLiteral("12 - 2"));
    EXPECT_FALSE(r.FlashKnown);
    EXPECT_FALSE(m.Busy());
}

TEST(LegacyOdds, RefusedPagesLeaveTheTablesEmpty)
{
    const QString good = legacyPage();
    struct Case { const char* name; QString page; };
    const Case cases[] = {
        {"yesterday's stamp", legacyPage(QStringLiteral("20260724"))},
        {"no date stamp", QString(good).remove(QStringLiteral("<!-- update time ("))},
        {"no statement of the time", QString(good).remove(QStringLiteral("このデータは"))},
        {"cut inside the trifecta table", good.left(good.indexOf(QStringLiteral("３連複")) - 300)},
        {"boat number out of range", QString(good).replace(QStringLiteral(">6</font>"), QStringLiteral(">7</font>"))},
        {"empty", QString()},
    };
    for (const Case& c : cases) {
        mOdds m;
        ASSERT_TRUE(m.ReadOddsPage(good, QStringLiteral("24"), 4, QStringLiteral("20260725")));
        EXPECT_FALSE(m.ReadOddsPage(c.page, QStringLiteral("24"), 4, QStringLiteral("20260725"))) << c.name;
        EXPECT_TRUE(m.Odds[4].Exacta[1][2].isEmpty()) << c.name;
        EXPECT_TRUE(m.Odds[4].Trifecta[1][2][3].isEmpty()) << c.name;
        EXPECT_FALSE(m.Busy()) << c.name;
    }
    mOdds m;
    EXPECT_FALSE(m.ReadOddsPage(good, QStringLiteral("24"), 0, QStringLiteral("20260725")));
    EXPECT_FALSE(m.ReadOddsPage(good, QStringLiteral("24"), 13, QStringLiteral("20260725")));
}

TEST(LegacyOdds, ResultPageGivesTheFlashResultOfItsOwnRace)
{
    mOdds m;
    EXPECT_FALSE(m.ReadOddsPage(flashPage(5), QStringLiteral("24"), 5, QStringLiteral("20260725")));
    EXPECT_TRUE(m.Odds[5].FlashKnown);
    EXPECT_EQ(m.Odds[5].FlashFirst, 3);
    EXPECT_EQ(m.Odds[5].FlashSecond, 1);
    EXPECT_EQ(m.Odds[5].FlashDividend, 1280);
    EXPECT_EQ(FlashResultText(m.Odds[5]), QStringLiteral("速報：３－１  配当： 1,280円"));
    // The flash result outlives the emptying of the tables by a later page.
    EXPECT_TRUE(m.ReadOddsPage(legacyPage(), QStringLiteral("24"), 5, QStringLiteral("20260725")));
    EXPECT_TRUE(m.Odds[5].FlashKnown);

    // A result page of race 5 read for race 6 gives nothing.
    EXPECT_FALSE(m.ReadOddsPage(flashPage(5), QStringLiteral("24"), 6, QStringLiteral("20260725")));
    EXPECT_FALSE(m.Odds[6].FlashKnown);
    EXPECT_EQ(FlashResultText(m.Odds[6]), QString());
}
