#pragma once
#include <QStringList>

// Each command takes its arguments (after the command word) and returns the exit status:
// 0 when the file was read, 1 when it could not be, 2 for a usage error.
int CmdProgram(const QStringList& args);
int CmdRacers(const QStringList& args);
int CmdResults(const QStringList& args);
int CmdVdata(const QStringList& args);
int CmdCalc(const QStringList& args);
int CmdOpen(const QStringList& args);
int CmdMakeVdata(const QStringList& args);
int CmdMakeKdata(const QStringList& args);
int CmdRace(const QStringList& args);
int CmdMeeting(const QStringList& args);
int CmdReport(const QStringList& args);
// FOLDER FROM TO [--vdata FILE] [--user-index N] [--csv DIR]
int CmdBacktest(const QStringList& args);
// "Users.qvl" of the archive folder (any case); empty when there is none.
QString ResolveUsersFile(const QString& folder);
// Web pages (commands_net.cpp).
int CmdBeforeInfo(const QStringList& args);
int CmdOdds(const QStringList& args);
// Archives from the data site (commands_download.cpp).
int CmdDownload(const QStringList& args);
// FROM TO FOLDER [--web-origin URL] [--pause MS] [--timeout MS] (commands_archive.cpp).
int CmdFetchArchive(const QStringList& args);
// The stadium data refresh (commands_stadium.cpp): FOLDER [--web-origin URL].
int CmdStadiumRefresh(const QStringList& args);
// Fan handbook editions (commands_fan.cpp).
int CmdFanEdition(const QStringList& args);
