// The stadium data window's contents as state.
#include "display/kyoteijyodata.h"
#include "platform/inifile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(KyoteijyoDataState, MissingSectionShowsCaptionsAndZeros)
{
    QTemporaryDir dir;
    const QString kdata = dir.filePath(QStringLiteral("KDATA.QVL"));
    ASSERT_TRUE(cIniFile::MySetString(kdata, QStringLiteral("01#"), QStringLiteral("Place"), QStringLiteral("群馬県")));
    mdiKyoteijyoDataState s;
    // Only the "01#" section exists, so stadium 5 gets captions with empty values and every rate
    // cell shows "0.0".
    s.Load({}, kdata, 5);
    EXPECT_EQ(s.lblJyoName, QStringLiteral("多摩川ボートレース場"));
    EXPECT_EQ(s.lblText, QStringLiteral("所在地　： \r\nモーター： \r\n水　質　： \r\n干満差　： \r\n"));
    EXPECT_TRUE(s.lblHyperlink.isEmpty());
    EXPECT_TRUE(s.mapAddress.isEmpty());
    // A header row and column around three places by six courses.
    ASSERT_EQ(s.grdCourseData.Cols(), 7);
    ASSERT_EQ(s.grdCourseData.Rows(), 4);
    for (int k = 1; k <= 3; ++k)
        for (int c = 1; c <= 6; ++c)
            EXPECT_EQ(s.grdCourseData.CellValue(k, c), QStringLiteral("0.0")) << k << "," << c;

    // Stadium 01: the figures of course c in column c, place k in row k.
    std::array<std::array<float, 4>, 7> rates{};
    rates[1] = {0, 52.3f, 20.1f, 9.8f};
    rates[6] = {0, 2.9f, 9.6f, 15.0f};
    // Stadium 1 reads the "01#" section; rates[c][k] lands in row k, column c, shown with one
    // decimal place.
    s.Load(rates, kdata, 1);
    EXPECT_EQ(s.grdCourseData.CellValue(1, 1), QStringLiteral("52.3"));
    EXPECT_EQ(s.grdCourseData.CellValue(3, 1), QStringLiteral("9.8"));
    EXPECT_EQ(s.grdCourseData.CellValue(2, 6), QStringLiteral("9.6"));
    EXPECT_TRUE(s.lblText.startsWith(QStringLiteral("所在地　： 群馬県\r\n")));
}
