#pragma once
// The before-race page of a race on the race-information site: exhibition weights, times and
// tilts, the start exhibition, and the race's closing time.
#include "engine/enginestate.h"
#include "platform/fetcher.h"

#include <QDate>
#include <QString>
#include <array>

class cBangumiFile;
class WebSites;

// "<race-information site>/owpc/pc/race/beforeinfo?rno=R&jcd=NN&hd=yyyymmdd".
QString BeforeInfoUrl(const WebSites& sites, const QDate& raceDate, int stadium, int raceNo);

// The fetch of a before-race page: while the site answers "データが存在しない" (it does for a
// moment while it publishes), it is asked again at once, at most twice more; the last answer
// goes to the reader as it is. For the background fetcher and the command line alike.
FetchFunction BeforeInfoFetch(FetchFunction fetch);

// Reads a decoded page into the two record sets (cleared first) and corrects the race's
// ClosingHour in the program model when the page gives another valid one. False for a page
// that is not a before-race page, names another race or day, or breaks off in the middle.
bool BeforeInfoParse(const QString& text, int raceNo, cBangumiFile& bangumi,
                     std::array<ExhibitionRecord, 7>& exhibition,
                     std::array<StartExhibitionRecord, 7>& startExhibition);
