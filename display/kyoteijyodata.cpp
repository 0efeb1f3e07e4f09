/*
 * Fills the stadium window's state: the course grid from the forecast's place rates, and the texts
 * from the stadium's section of the data file. Load must run before the grid or texts are read.
 * Unload resets the grid and the loaded flag but leaves the texts.
 */
#include "display/kyoteijyodata.h"

#include "common/format.h"
#include "common/kyotei.h"
#include "platform/inifile.h"

mdiKyoteijyoDataState::mdiKyoteijyoDataState(SurfaceFactory factory)
    : picCourseData_(factory(QStringLiteral("picCourseData")))
{
}

void mdiKyoteijyoDataState::Load(const std::array<std::array<float, 4>, 7>& kdataCourse, const QString& kdataPath, int code)
{
    cGrid& g = grdCourseData;
    g.Init(*picCourseData_, kCols, kRows, true, true);
    g.RefreshFlg(false);
    g.SetFont(QStringLiteral("ＭＳ Ｐゴシック"), 11, false, false);
    g.FormatString(QStringLiteral("^　　|1ｺｰｽ |2ｺｰｽ |3ｺｰｽ |4ｺｰｽ |5ｺｰｽ |6ｺｰｽ "));
    g.AllTextLine(1);
    // Row 0 is the header, so titles[0] is empty and the loop starts at 1. Row k shows place k,
    // read as kdataCourse[course][k], with index 0 of the course dimension unused.
    static const QString titles[kRows] = {QString(), QStringLiteral("１着"), QStringLiteral("２着"), QStringLiteral("３着")};
    for (int k = 1; k < kRows; ++k) {
        g.CellValue(k, 0, titles[k]);
        for (int c = 1; c <= 6; ++c)
            g.CellValue(k, c, Format(double(kdataCourse[size_t(c)][size_t(k)]), QStringLiteral("0.0")));
    }
    g.AutoReSize();
    g.Refresh(true);

    // Stadium 5 reads section "05#".
    const QString section = QStringLiteral("%1#").arg(code, 2, 10, QLatin1Char('0'));
    auto value = [&](const char* key) { return cIniFile::MyGetString(kdataPath, section, QLatin1String(key), QString()); };
    static const struct {
        const char16_t* caption;
        const char* key;
    } lines[] = {{u"所在地　： ", "Place"}, {u"モーター： ", "Moter"}, {u"水　質　： ", "Water"}, {u"干満差　： ", "Wave"}};
    lblText.clear();
    // Each line is caption + value + CR LF; a missing key leaves the caption alone on its line.
    for (const auto& l : lines)
        lblText += QString::fromUtf16(l.caption) + value(l.key) + QStringLiteral("\r\n");
    lblHyperlink = value("URL");
    mapAddress = value("Map");
    lblJyoName = KyoteijyoName(code) + QStringLiteral("ボートレース場");
    loaded_ = true;
}

void mdiKyoteijyoDataState::Unload()
{
    // Replaced by a default-constructed grid, so the next Load starts from a fresh one.
    grdCourseData = cGrid();
    loaded_ = false;
}
