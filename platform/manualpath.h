#pragma once
// Where the manual that ships with the program lives.
#include <QString>
#include <QStringList>

// The folders that may hold the manual, in the order they are tried: $QUORVEL_MANUAL_DIR alone
// when it is set; otherwise the installed copy (../share/quorvel/manual beside the folder of the
// executable), then the source tree's manual/ (a program run from its build folder).
QStringList ManualFolderCandidates(const QString& executableDir);

// The manual's index.html in the first candidate that has one; empty when none has.
QString FindManualIndex(const QString& executableDir);

// FindManualIndex for the running program.
QString ManualIndexPath();
