// The stadium data file and its page readers, on pages made from the readers' markers.
#include "net/stadiumpage.h"
#include "platform/inifile.h"
#include "support/testsupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString Page(const char* name)
{
    // Test stadium pages are decoded as UTF-8.
    return QString::fromUtf8(ReadAll(TestDataDir() + QStringLiteral("/net/stadium/") + QLatin1String(name)));
}

QString Get(const QString& file, int code, const char* key)
{
    // The "(none)" default tells a missing key apart from a stored empty or zero value. Sections
    // are the two-digit code plus '#', as the "[05#]" line below shows.
    return cIniFile::MyGetString(file, StadiumSection(code), QLatin1String(key), QStringLiteral("(none)"));
}

class StadiumFileTest : public ::testing::Test {
protected:
    // A new temporary folder per test, so the data file starts out absent.
    QTemporaryDir dir;
    // The origin becomes the start of the Map address, and the date is what gets stored as
    // LastUpdate.
    StadiumFile file{dir.filePath(QStringLiteral("KDATA.QVL")), QStringLiteral("http://127.0.0.1:8080"), QDate(2024, 4, 2)};
};

} // namespace

TEST_F(StadiumFileTest, StaleByCalendarMonth)
{
    struct Case {
        const char* lastUpdate; // null: no file
        QDate today;
        bool stale;
    };
    // Staleness counts calendar months, not days. 01/31 to 02/01 is one day yet stale, while 02/01
    // to 02/29 is 28 days and not stale. The unpadded "2024/3/5" is still parsed as a date.
    const Case cases[] = {
        {"2024/01/31", QDate(2024, 2, 1), true},   // one month boundary
        {"2024/02/01", QDate(2024, 2, 29), false},
        {"2023/12/15", QDate(2024, 1, 2), true},   // across the year
        {"2024/3/5", QDate(2024, 4, 1), true},
        {"2024/05/01", QDate(2024, 4, 1), false},  // ahead of the clock
        {"yesterday", QDate(2024, 4, 1), false},   // not a date: no refresh
        {nullptr, QDate(2024, 4, 1), true},        // no file: 2010/01/01
    };
    for (const Case& c : cases) {
        // Each case starts with no file. Only section 24# is written, and it alone decides the
        // result here.
        QFile::remove(file.path);
        if (c.lastUpdate) {
            ASSERT_TRUE(cIniFile::MySetString(file.path, QStringLiteral("24#"), QStringLiteral("LastUpdate"), QLatin1String(c.lastUpdate)));
        }
        EXPECT_EQ(StadiumDataStale(file.path, c.today), c.stale) << (c.lastUpdate ? c.lastUpdate : "none");
    }
}

TEST_F(StadiumFileTest, StadiumPageFiguresTextsAndOrder)
{
    int pos = 5;
    // Reading stadium 5 returns the next stadium to read, 6, and moves pos to it.
    EXPECT_EQ(ReadStadiumPage(pos, Page("stadium01.html"), file), 6);
    EXPECT_EQ(pos, 6);
    struct Cell {
        const char* key; // column-row
        const char* value;
    };
    // Row 1 of the page is course 1: 52.3 20.1 9.8; a "－" cell is 0.0, "7" is 7.0.
    for (const Cell& c : {Cell{"1-1", "52.3"}, Cell{"2-1", "20.1"}, Cell{"3-1", "9.8"}, Cell{"2-2", "0.0"}, Cell{"3-3", "7.0"},
                          Cell{"1-6", "2.9"}, Cell{"6-6", "0.7"}, Cell{"4-2", "0.0"}})
        EXPECT_EQ(Get(file.path, 5, c.key), QLatin1String(c.value)) << c.key;
    EXPECT_EQ(Get(file.path, 5, "Place"), QStringLiteral("群馬県みどり市笠懸町阿左美2887"));
    EXPECT_EQ(Get(file.path, 5, "Moter"), QStringLiteral("減音モーター"));
    EXPECT_EQ(Get(file.path, 5, "Water"), QStringLiteral("淡水"));
    EXPECT_EQ(Get(file.path, 5, "Wave"), QStringLiteral("なし"));
    EXPECT_EQ(Get(file.path, 5, "Period"), QStringLiteral("2024/01/01～2024/03/31"));
    EXPECT_EQ(Get(file.path, 5, "Map"), QStringLiteral("http://127.0.0.1:8080/static_extra/pc/images/data/stadium/map_01.png"));
    EXPECT_EQ(Get(file.path, 5, "LastUpdate"), QStringLiteral("2024/04/02"));

    // Keys in the defined order: the 36 values column by column, then the texts.
    const QStringList lines = QString::fromUtf8(ReadAll(file.path)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One section line, 6 columns × 6 rows of figures, and 7 text keys (Place, Moter, Water, Wave,
    // Period, Map, LastUpdate) make 44 lines.
    ASSERT_EQ(lines.size(), 1 + 36 + 7);
    EXPECT_EQ(lines[0], QStringLiteral("[05#]"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1-1=")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("1-2=")));
    EXPECT_TRUE(lines[7].startsWith(QStringLiteral("2-1=")));
    EXPECT_TRUE(lines[37].startsWith(QStringLiteral("Place=")));
    EXPECT_TRUE(lines[43].startsWith(QStringLiteral("LastUpdate=")));
}

TEST_F(StadiumFileTest, ChainEndsAndPagesThatAreNotRead)
{
    const QString page = Page("stadium01.html");
    // Stadium 24 is the last: 0, nothing more to read.
    int pos = 24;
    // Stadium 24's figures are still written; only the return value ends the chain.
    EXPECT_EQ(ReadStadiumPage(pos, page, file), kStadiumStop);
    EXPECT_EQ(Get(file.path, 24, "1-1"), QStringLiteral("52.3"));

    // Stadium 01 with the stored period: nothing written, stop.
    ASSERT_TRUE(cIniFile::MySetString(file.path, QStringLiteral("01#"), QStringLiteral("Period"), QStringLiteral("2024/01/01～2024/03/31")));
    pos = 1;
    EXPECT_EQ(ReadStadiumPage(pos, page, file), kStadiumStop);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(Get(file.path, 1, "1-1"), QStringLiteral("(none)"));
    // The same period at another stadium is read.
    pos = 2;
    // The period check looks only at the stadium's own section, so stadium 02 is read and returns
    // 3.
    EXPECT_EQ(ReadStadiumPage(pos, page, file), 3);

    // A snapshot: every case below must leave the file byte for byte as it is.
    const QByteArray before = ReadAll(file.path);
    struct Case {
        QString page;
        int result;
    };
    QString cut = page;
    // The cut falls before the 水質 label.
    cut.truncate(page.indexOf(QStringLiteral("水質")));
    QString fewCells = page;
    fewCells.replace(QStringLiteral("<td class=\"is-fColor1\">6.4</td>"), QStringLiteral("<td>6.4</td>"));
    fewCells.truncate(fewCells.indexOf(QStringLiteral("集計期間")));
    // Three kinds of result: text that is not a stadium page at all, a page whose period heading
    // changed (stop), and pages that break partway through.
    const Case cases[] = {
        {QStringLiteral("<html><body>404 Not Found</body></html>"), kNotStadiumPage},
        {QString(), kNotStadiumPage},
        {QString(page).replace(QStringLiteral("最近3ヶ月のデータ"), QStringLiteral("最近1ヶ月")), kStadiumStop},
        {cut, kStadiumPageBroken},      // cut short after the table
        {fewCells, kStadiumPageBroken}, // a cell marker missing
        {QString(page).remove(QStringLiteral("単位")), kStadiumPageBroken},
    };
    for (const Case& c : cases) {
        pos = 7;
        EXPECT_EQ(ReadStadiumPage(pos, c.page, file), c.result) << c.page.left(60).toStdString();
        // On every failure pos stays at 7, so the caller's position moves only after a successful
        // read.
        EXPECT_EQ(pos, 7);
        EXPECT_EQ(ReadAll(file.path), before) << "a page not read changes nothing";
    }
}

TEST_F(StadiumFileTest, IndexPageLinks)
{
    const QString index = Page("index.html");
    // Returns the number of stadium links written: 24.
    EXPECT_EQ(ReadStadiumIndexPage(index, file), 24);
    EXPECT_EQ(Get(file.path, 1, "Url"), QStringLiteral("http://www.boatrace-01.example/"));
    EXPECT_EQ(Get(file.path, 24, "Url"), QStringLiteral("http://www.boatrace-24.example/"));
    // Reading the index also stamps LastUpdate with the file's date.
    EXPECT_EQ(Get(file.path, 24, "LastUpdate"), QStringLiteral("2024/04/02"));
    // The stadium window finds "Url" as "URL".
    EXPECT_EQ(cIniFile::MyGetString(file.path, QStringLiteral("12#"), QStringLiteral("URL"), {}),
              QStringLiteral("http://www.boatrace-12.example/"));

    QTemporaryDir other;
    // A copy of the settings pointing into another empty folder, so each read below starts with no
    // file.
    StadiumFile fresh = file;
    fresh.path = other.filePath(QStringLiteral("KDATA.QVL"));
    // https links write nothing; a page without the markers is not read.
    EXPECT_EQ(ReadStadiumIndexPage(QString(index).replace(QStringLiteral("http://"), QStringLiteral("https://")), fresh), 0);
    EXPECT_EQ(ReadStadiumIndexPage(QString(index).remove(QStringLiteral("関東地区")), fresh), 0);
    EXPECT_FALSE(QFile::exists(fresh.path));
    // Links that end early: those found are kept.
    QString shortIndex = index;
    shortIndex.truncate(index.indexOf(QStringLiteral("boatrace-04")));
    // Cutting just before the fourth link keeps stadiums 01 to 03 and writes nothing for 04.
    EXPECT_EQ(ReadStadiumIndexPage(shortIndex, fresh), 3);
    EXPECT_EQ(cIniFile::MyGetString(fresh.path, QStringLiteral("03#"), QStringLiteral("Url"), {}), QStringLiteral("http://www.boatrace-03.example/"));
    EXPECT_EQ(cIniFile::MyGetString(fresh.path, QStringLiteral("04#"), QStringLiteral("Url"), {}), QString());
}
