#pragma once
// Addresses of today's race pages of the race-information site.
#include "net/mOdds.h"

#include <QString>

class WebSites;

// "<site>/owpc/pc/race/<page>?rno=R&jcd=NN&hd=yyyymmdd".
QString RacePageUrl(const WebSites& sites, const QString& page, const QString& code, int raceNo,
                    const QString& raceDate);
inline QString OddsPageUrl(const WebSites& sites, OddsPageKind kind, const QString& code, int raceNo,
                           const QString& raceDate)
{
    return RacePageUrl(sites, OddsPageName(kind), code, raceNo, raceDate);
}
inline QString RaceResultUrl(const WebSites& sites, const QString& code, int raceNo, const QString& raceDate)
{
    return RacePageUrl(sites, QStringLiteral("raceresult"), code, raceNo, raceDate);
}

// The old single odds page of the data site: "<data site>/od/O/NN/ONrr.html".
QString LegacyOddsPageUrl(const WebSites& sites, const QString& code, int raceNo);
