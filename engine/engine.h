#pragma once
// The forecast engine's context: the three models, the engine-wide state, the meeting tables
// and the few main-window facts the figures depend on. Every engine operation takes it by
// reference; nothing is global. The windows' state lives above, in display/.
#include "datafiles/bangumifile.h"
#include "datafiles/kekkafile.h"
#include "datafiles/sensyufile.h"
#include "engine/enginestate.h"
#include "engine/meetingdata.h"

#include <QDateTime>
#include <functional>
#include <memory>

class ProgramFolder;
class UserInterface;

struct Engine {
    Engine(const ProgramFolder& folder, UserInterface& ui);

    const ProgramFolder& folder;
    UserInterface& ui;

    cBangumiFile Bangumi;
    cSensyuFile Sensyu;
    cKekkaFile Kekka;
    // The racer file already read, for loads that would all read "SENSYU.QVL" (the back-test's
    // days); null to read the file.
    std::shared_ptr<const cSensyuFile::Image> SensyuImage;
    EngineState st;
    MeetingData Meeting;

    // Main-window facts the figures depend on.
    bool SinnyuFixation = false; // "進入固定" checked
    bool PreviousDay = false;    // "前夜版" checked
    bool KekkaLoaded = false;
    bool SensyuLoaded = false;
    int SelectedRaceNo = 0;

    // The clock; tests set a fixed time.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    int StadiumNumber() const; // the program's KyoteijyoCode as a number (0 when none)
};

// Shows a run-time error the way engine operations do: a warning box with the description and
// the operation's title (empty title = product name).
void ShowEngineError(Engine& e, const QString& description, const QString& title = QString());
