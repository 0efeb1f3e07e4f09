#pragma once
// The stadium data file "KDATA.QVL" and the two pages it is filled from: a stadium's page (the
// place rates by entry course of the last three months, the descriptive texts, the water-surface
// map) and the stadium index page (the address of each stadium's page). The pages are read by
// plain substring searches over their HTML text, each search starting where the one before
// ended. Each page is written with one rewrite of the file, so a page that is not read leaves
// the file as it was.
#include <QDate>
#include <QString>

class WebSites;

// What a stadium page read gives when it is not read on.
inline constexpr int kStadiumStop = 0;         // stop the chain (stadium 01 unchanged, or all read)
inline constexpr int kNotStadiumPage = -1;     // not a stadium page (an error page, no answer)
inline constexpr int kStadiumPageBroken = -2;  // a stadium page whose figures could not be found whole

// The section of a stadium: "01#" .. "24#".
QString StadiumSection(int code);
QString StadiumPagePath(int code); // "/owpc/pc/data/stadium?jcd=nn"
QString StadiumIndexPath();        // "/owpc/pc/extra/data/stadium/index.html"

// True when "LastUpdate" of section "24#" (default "2010/01/01") lies in an earlier calendar
// month than `today`; false for a value that is not a date.
bool StadiumDataStale(const QString& kdataPath, const QDate& today);

// Where a stadium page is read from and written to.
struct StadiumFile {
    QString path;           // "KDATA.QVL"
    QString raceInfoOrigin; // scheme and host the map picture's path is joined to
    QDate today;
};

// Reads the page of stadium `pos` and stores its figures. Returns the next stadium to read
// (pos advanced to it, 2..24), kStadiumStop after stadium 24 or when stadium 01's period has not
// changed (nothing written then), kNotStadiumPage, or kStadiumPageBroken (nothing written).
int ReadStadiumPage(int& pos, const QString& page, const StadiumFile& file);

// Stores "Url" and "LastUpdate" of each stadium linked from the index page (the i-th link after
// "関東地区" is stadium i; only addresses beginning with "http://"). Returns how many stadiums
// were written.
int ReadStadiumIndexPage(const QString& page, const StadiumFile& file);
