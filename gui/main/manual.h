#pragma once
// Where the manual that ships with the program lives.
#include <QString>

// The manual's index page: $QUORVEL_MANUAL_DIR/index.html when that is set, else the installed
// copy (<prefix>/share/quorvel/manual beside the executable's bin folder), else the source
// tree's manual/ when run from the build. Empty when none exists.
QString ManualIndexPath();
