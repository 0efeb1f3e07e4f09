/*
 * Builds fan handbook archive names from a year and an April or October month. It picks the
 * edition matching a loaded racer file or the calendar, forms that edition's address on the
 * race-information site and words the offer question.
 */
#include "app/fanedition.h"

#include <QLocale>

namespace {

QString edition(int year, const char* month)
{
    // The double modulo keeps the year in 00..99 even for a negative year: 2023 with "10" gives
    // "fan2310.lzh".
    return QStringLiteral("fan%1%2.lzh").arg(((year % 100) + 100) % 100, 2, 10, QLatin1Char('0')).arg(QLatin1String(month));
}

} // namespace

QString LoadedFanEdition(int nen, int ki)
{
    return ki == 1 ? edition(nen - 1, "10") : edition(nen, "04");
}

QString LatestFanEdition(const QDate& today)
{
    const int month = today.month();
    if (month >= 11)
        return edition(today.year(), "10");
    if (month >= 5)
        return edition(today.year(), "04");
    return edition(today.year() - 1, "10");
}

QString FanEditionAddress(const WebSites& sites, const QString& edition)
{
    return sites.Address(WebSite::RaceInfo, QStringLiteral("/static_extra/pc_static/download/data/kibetsu/") + edition);
}

QString NewFanEditionQuestion(qint64 bytes)
{
    if (bytes <= 1000)
        return {};
    return QStringLiteral("現在のファイルより新しいファン手帳ファイルが見つかりました。\nファイルサイズ： ")
        + QLocale(QLocale::English).toString(bytes) + QStringLiteral(" Byte\n更新しますか。");
}
