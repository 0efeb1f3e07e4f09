#pragma once
// The network pass of the race card window's timer, without a window: which pages a pass asks
// for, and what each page that comes back does to the engine and the windows. The desktop
// program submits the requests to the background fetcher and hands every completion back to
// ApplyNetResult on the user-interface thread; the pages of one site come back in the order
// they were asked for, which is the order below.
#include "platform/fetcher.h"

#include <vector>

struct Engine;
struct RaceWindows;
class RaceHooks;
class WebSites;
class mOdds;
struct OddsRec;
class mdiMainState;
class mdiFocusState;

// FetchTag::kind of the pages of a pass.
enum class NetPage {
    BeforeInfo = 1,
    OddsTrifecta,
    OddsTrio,
    OddsExactaQuinella,
    OddsWide,
    OddsWinPlace,
    RaceResult,
    LegacyOdds, // the old single odds page of the data site
};

// The race the windows show: the program's stadium and date with the selected race.
RaceSelection CurrentSelection(const Engine& e);

// The pages of one pass over the selected race, in order:
// - offline: none;
// - the before-race page, unless the exhibition and the start exhibition are both read;
// - from 9 o'clock on, unless the race's flash result is known: today's five odds pages, then
//   the result page (with the old source chosen in the settings: its single page instead).
// No race selected or no program: none.
std::vector<FetchRequest> PlanNetworkPass(const Engine& e, const mOdds& odds, const WebSites& sites, bool online);

// The odds records belong to one stadium's day: when the program's stadium or day differs from
// `dayKey`, every record (flash results too) starts afresh and `dayKey` follows. True when it did.
bool KeepOddsOfTheDay(mOdds& odds, QString& dayKey, const Engine& e);

// The fetch for the background fetcher: the before-race page asked again while the site is
// still publishing it (BeforeInfoFetch), every other page once. `fetch` defaults to FetchUrlBytes.
FetchFunction NetPassFetch(FetchFunction fetch = {});

enum class NetApplied {
    Dropped,     // another race, stadium or day is selected now, or the fetch failed
    Refused,     // the page was not of this race or could not be read
    BeforeInfo,  // the before-race figures were read and the race card recomputed
    Odds,        // odds were read and shown
    FlashResult, // a flash result was read and shown
};

// Applies one completed fetch. A before-race page read at last sets both exhibition flags,
// shows the start exhibition, re-runs the prediction steps (not with "前夜版" checked) and
// shows the exhibition columns. Never throws; an error leaves what was drawn so far.
NetApplied ApplyNetResult(Engine& e, mOdds& odds, RaceWindows& w, RaceHooks& hooks, const FetchCompletion& c);

// The odds of race r beside the user bets and in the bets window (when open), and the odds'
// time statement in status panel 4. Only for a record of the program's day.
void ShowOdds(const Engine& e, const OddsRec& rec, mdiMainState& raceCard, mdiFocusState& focus);

// The flash result in status panel 4 while the official result of the day is not loaded; a
// record of another stadium empties the panel.
void ShowFlashResult(const Engine& e, const OddsRec& rec, mdiMainState& raceCard);
