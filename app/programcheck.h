#pragma once
// What a race program file holds, found out before it becomes the working copy: a file that
// is no program, or whose stadiums all fail to load, must never replace "BANGUMI.QVL".
#include "datafiles/bangumifile.h"

#include <QByteArray>
#include <QString>
#include <array>

class ProgramFolder;
class UserInterface;

// True when the file holds at least one stadium block ("05BBGN" with a code 01..24 at the start
// of a line, blanks before it allowed): the least a race program file has. A missing or
// unreadable file is no program.
bool HoldsProgramBlock(const QString& path);

// The racing stadiums of a converted program and whether each one's block loads.
struct ProgramListing {
    bool listed = false;  // the meeting table was read
    KaisaiTable table{};  // meeting title per stadium 1..24, empty when it does not race
    std::array<QString, 25> failures{}; // why a racing stadium's block does not load, else empty
    QString raceDate;     // the date of the first stadium that loads ("2024/01/06")
    int loadable = 0;     // racing stadiums whose block loads
};

// Lists the stadiums of the working copy in `folder` and tries each one's block. The meeting
// table is read with `ui` (its errors are shown as the reader shows them); the blocks are tried
// silently, their errors kept as the reasons.
ProgramListing ListProgram(const ProgramFolder& folder, UserInterface& ui);

// A program file (text) converted and listed in a scratch folder.
struct ProgramFileCheck {
    bool ok = false;      // at least one stadium loads
    QString reason;       // why not, in words for the user
    QByteArray converted; // the working copy to be
    ProgramListing listing;
};
ProgramFileCheck CheckProgramFile(const QString& textPath);

// The message for a program file that was refused: its name and the reason.
QString RefusedProgramMessage(const QString& fileName, const QString& reason);

// The tooltip of a stadium whose block does not load.
QString StadiumFailureTip(const QString& reason);
