// Fan handbook edition names and the question that offers a newer one.
#include "app/fanedition.h"

#include <gtest/gtest.h>

// Term 1 of a year names the October file of the year before, and term 2 names the April file of
// the same year. So 2024/1 gives fan2310, 2023/2 gives fan2304, and 2000/1 wraps back to fan9910.
TEST(FanEdition, LoadedAndLatestNames)
{
    struct Loaded {
        int nen, ki;
        const char* name;
    };
    for (const Loaded& c : {Loaded{2023, 2, "fan2304.lzh"}, Loaded{2024, 1, "fan2310.lzh"}, Loaded{2000, 1, "fan9910.lzh"},
                            Loaded{2020, 2, "fan2004.lzh"}})
        EXPECT_EQ(LoadedFanEdition(c.nen, c.ki), QLatin1String(c.name)) << c.nen << "/" << c.ki;

    struct Latest {
        QDate today;
        const char* name;
    };
    // An edition counts as out only from the first day of the month after its own. 31 Oct 2023
    // still gives fan2304, 2 Nov gives fan2310, and 1 May 2024 is the first day giving fan2404.
    for (const Latest& c : {Latest{QDate(2023, 11, 2), "fan2310.lzh"}, Latest{QDate(2023, 10, 31), "fan2304.lzh"},
                            Latest{QDate(2024, 3, 15), "fan2310.lzh"}, Latest{QDate(2024, 5, 1), "fan2404.lzh"},
                            Latest{QDate(2024, 4, 30), "fan2310.lzh"}, Latest{QDate(2000, 1, 1), "fan9910.lzh"}})
        EXPECT_EQ(LatestFanEdition(c.today), QLatin1String(c.name)) << c.today.toString(Qt::ISODate).toStdString();
}

// The question is empty up to 1000 bytes and is asked from 1001 bytes on. The size is written with
// thousands separators.
TEST(FanEdition, AddressAndQuestion)
{
    const WebSites sites = WebSites::AllAt(QStringLiteral("http://127.0.0.1:8080"));
    EXPECT_EQ(FanEditionAddress(sites, QStringLiteral("fan2310.lzh")),
              QStringLiteral("http://127.0.0.1:8080/static_extra/pc_static/download/data/kibetsu/fan2310.lzh"));
    EXPECT_TRUE(NewFanEditionQuestion(1000).isEmpty());
    EXPECT_EQ(NewFanEditionQuestion(1001),
              QStringLiteral("現在のファイルより新しいファン手帳ファイルが見つかりました。\nファイルサイズ： 1,001 Byte\n更新しますか。"));
    EXPECT_TRUE(NewFanEditionQuestion(1234567).contains(QStringLiteral("1,234,567 Byte")));
}
