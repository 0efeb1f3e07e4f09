#pragma once
// "予想データを作成": the forecast data table ("VDATA.QVL") and the stadium data file
// ("KDATA.QVL") built again from every race program and results archive in the download
// folder. Both files change together or not at all: the previous copies are kept as
// "vdata.bak" and "kdata.bak", and a failure while writing puts them back. In "KDATA.QVL" only
// the place rates and the period of the stadiums that raced change; the keys the stadium pages
// wrote stay.
#include "app/tablebuilder.h"
#include "platform/ui.h"

#include <QByteArray>
#include <QString>
#include <functional>

class ProgramFolder;
struct Engine;

struct ForecastTablesResult {
    enum class Outcome { Made, Cancelled, NoFolder, NothingCounted, WriteFailed };
    Outcome outcome = Outcome::NothingCounted;
    QString folder;            // the download folder that was read
    TableBuildStats vdata;     // races with a program and a result
    TableBuildStats kdata;     // races with a result
    int edition = 0;           // of the new forecast data table
    bool restored = true;      // WriteFailed: the previous files are back in place
};

// Writes a whole file; the default replaces it atomically (WriteFileAtomic).
using TableFileWriter = std::function<bool(const QString& path, const QByteArray& bytes)>;

// Builds both files from the archives in `downloadFolder` and installs them in the program
// folder. The edition of the new table is the installed one's plus one (1 when there is none,
// at most 999). Nothing in the program folder changes unless both were built and not cancelled.
// Blocks; the desktop runs it off the user-interface thread.
ForecastTablesResult MakeForecastTables(const QString& downloadFolder, const ProgramFolder& folder,
                                        const TableBuildControl& control = {}, const TableFileWriter& write = {});

// After new tables were made: the forecast data table read again into the engine, and the
// loaded stadium's course figures.
void ReloadForecastTables(Engine& e, const ProgramFolder& folder);

// The closing message of the command and its icon.
QString ForecastTablesMessage(const ForecastTablesResult& result);
MsgIcon ForecastTablesIcon(const ForecastTablesResult& result);
