#pragma once
// The full refresh of the selected race: every figure of the race card, the predicted entry,
// the marks, the recommended bets and the user index, in a fixed order.
struct Engine;
struct RaceWindows;
struct RaceMarks;

// What the refresh asks of the rest of the program: the user index display, the companion
// windows and the result window. The defaults do nothing (no windows).
class RaceHooks {
public:
    virtual ~RaceHooks() = default;
    virtual void ShowUserSisu(int raceNo) {}
    virtual void CloseCommentWindow() {}
    virtual void ShowCompanionWindows(int raceNo) {} // records, odds, course records as checked
    virtual void ShowResultWindow(int raceNo) {}
    virtual void FocusWindowShown(bool visible) {}   // the bets window was shown or hidden
};

// Does nothing for a race number below 1. A run-time error ends the refresh with a warning
// box; what was filled so far stays.
void RaceDisp(Engine& e, RaceWindows& w, RaceHooks& hooks, int raceNo);

// The refresh without windows, for a caller that only reads the figures (the back-test): the
// steps of RaceDisp that change the engine's figures, in its order and with its error
// handling, and none of the grids, captions and diagram. What RaceFiguresGet and the user index
// give afterwards is what they give after RaceDisp. `marks`, when given, receives the marks the
// refresh worked out (left empty when they failed), which RaceFiguresGet would work out again.
void RaceFiguresRefresh(Engine& e, int raceNo, RaceMarks* marks = nullptr);
