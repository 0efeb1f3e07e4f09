// The old single odds page, built from the markers the reader follows.
#include "legacy_page.h"
#include "net/mOdds.h"
#include "net/pagetext.h"
#include "net/webtext.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace legacy_page;

// legacyPage is built from the same helpers that give the expected odds, so each cell is checked
// against trifectaOdds, trioOdds or exactaOdds for its combination. All 120 ordered triples of
// distinct boats (6 × 5 × 4) are filled. Trio is stored under every order of its boats, quinella
// and wide under both orders, each with the sorted combination's value, while exacta keeps its
// order.
TEST(LegacyOdds, ReadsEveryTableFromThePage)
{
    mOdds m;
    ASSERT_TRUE(m.ReadOddsPage(legacyPage(), QStringLiteral("24"), 4, QStringLiteral("20260725")));
    const OddsRec& r = m.Odds[4];
    EXPECT_EQ(r.OddsKyoteijyoCode, QStringLiteral("24"));
    EXPECT_EQ(r.UpdateDate, QStringLiteral("20260725"));
    // AsOfText keeps the page's statement of the time as text.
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
    // An odds page carries no flash result, and Busy is false once reading ends.
    EXPECT_FALSE(r.FlashKnown);
    EXPECT_FALSE(m.Busy());
}

// Each case first fills the tables from a good page and then reads the bad one, so a refusal must
// empty the tables rather than keep the earlier odds. Cutting 300 characters before the trio
// heading leaves the trifecta table incomplete. Races outside 1..12 are refused even with a good
// page.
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

// A result page holds no odds, so reading it returns false, yet it records the flash result. A
// later odds page that refills the tables keeps that result. A result is taken only when the page
// is of the race asked for.
TEST(LegacyOdds, ResultPageGivesTheFlashResultOfItsOwnRace)
{
    mOdds m;
    EXPECT_FALSE(m.ReadOddsPage(flashPage(5), QStringLiteral("24"), 5, QStringLiteral("20260725")));
    EXPECT_TRUE(m.Odds[5].FlashKnown);
    EXPECT_EQ(m.Odds[5].FlashFirst, 3);
    EXPECT_EQ(m.Odds[5].FlashSecond, 1);
    EXPECT_EQ(m.Odds[5].FlashDividend, 1280);
    // FlashResultText writes the boats in full-width digits and the dividend with a thousands
    // separator, so 1280 becomes 1,280.
    EXPECT_EQ(FlashResultText(m.Odds[5]), QStringLiteral("速報：３－１  配当： 1,280円"));
    // The flash result outlives the emptying of the tables by a later page.
    EXPECT_TRUE(m.ReadOddsPage(legacyPage(), QStringLiteral("24"), 5, QStringLiteral("20260725")));
    EXPECT_TRUE(m.Odds[5].FlashKnown);

    // A result page of race 5 read for race 6 gives nothing.
    EXPECT_FALSE(m.ReadOddsPage(flashPage(5), QStringLiteral("24"), 6, QStringLiteral("20260725")));
    EXPECT_FALSE(m.Odds[6].FlashKnown);
    EXPECT_EQ(FlashResultText(m.Odds[6]), QString());
}

// The old page is sent in EUC-JP. ToEucJp and EucToText must round-trip, the saved fuzz seed must
// be exactly these bytes, and the decoded text must parse.
TEST(LegacyOdds, PageAsSentInEucJp)
{
    const QByteArray bytes = ToEucJp(legacyPage());
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(EucToText(bytes), legacyPage());
    EXPECT_EQ(ReadAll(TestDataDir() + QStringLiteral("/net/legacy_odds_24_4R.html")), bytes); // the fuzz seed
    mOdds m;
    ASSERT_TRUE(m.ReadOddsPage(EucToText(bytes), QStringLiteral("24"), 4, QStringLiteral("20260725")));
    EXPECT_EQ(m.Odds[4].Trifecta[6][5][4], trifectaOdds(6, 5, 4));
    // The same bytes read as UTF-8 lose every Japanese marker: refused.
    EXPECT_FALSE(m.ReadOddsPage(Utf8ToText(bytes), QStringLiteral("24"), 4, QStringLiteral("20260725")));
}

// The markers are looked for in the lower-cased page: the quick lower case is QString's.
TEST(LegacyOdds, PageLowerIsToLower)
{
    // PageLower must equal QString::toLower on the whole page and on cases where lower-casing is
    // not one unit per unit: the dotted capital I, and a character outside the BMP stored as a
    // surrogate pair.
    const QString page = EucToText(legacy_page::ToEucJp(legacy_page::legacyPage()));
    const QString cases[] = {
        page,
        QStringLiteral("<TD ALIGN=\"Right\">ＳＧ第７０回 ΣΑΒ Ǆ ǅ À ﬀ"),
        QStringLiteral("İstanbul <B>"),                        // lower case of two characters
        QStringLiteral("A") + QString::fromUcs4(U"\U00010400") + QStringLiteral("Z"), // a pair
        QString(),
    };
    for (const QString& text : cases)
        EXPECT_EQ(PageLower(text), text.toLower()) << qPrintable(text.left(40));
    // Because the lowered text can be longer than its input, positions found in the lowered page
    // need not line up with the original.
    EXPECT_EQ(PageLower(QStringLiteral("İ")).size(), 2);
}
