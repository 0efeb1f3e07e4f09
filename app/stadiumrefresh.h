#pragma once
// The start-up refresh of the stadium data file and the forecast data file: when "KDATA.QVL" is
// stale, the stadium pages are read one after the other (stadium 01 first; when its figures
// have not changed the forecast data file is looked for and the stadium index page read
// instead), each page written on its own. Runs off the user-interface thread; blocks.
#include "platform/http.h"
#include "platform/websites.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class ProgramFolder;

// The forecast data file on the product's home page and the only size it is taken at.
inline constexpr auto kForecastDataPath = u"/quorvel/vdata/VDATA.QVL";
inline constexpr qint64 kForecastDataBytes = 14403;

struct StadiumRefreshSetup {
    const ProgramFolder* folder = nullptr;
    WebSites sites;
    QDate today;
    FetchOptions options{5000, 15000}; // per page; `cancel` abandons the chain
    // The transfer (FetchUrlBytes unless a test replaces it).
    std::function<FetchResult(const QString& address, const FetchOptions& options)> fetch;
    // Called where the splash adds a "．" to its message (on the refresh's thread).
    std::function<void()> dot;
};

struct StadiumRefreshOutcome {
    bool stale = false;       // a refresh was due
    QStringList stadiums;     // sections written from stadium pages ("01#", …)
    int indexStadiums = -1;   // stadiums written from the index page; -1 when it was not read
    QString forecastData;     // "", "skipped" (no home page), "installed", "kept", "failed"
    int forecastDataNumber = -1;
    bool gaveUp = false;      // a page or the download could not be read
    QString status;           // what the user is told when it gave up
    QStringList addresses;    // every address asked, in order
};

StadiumRefreshOutcome RunStadiumRefresh(const StadiumRefreshSetup& setup);
