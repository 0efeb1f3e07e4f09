#pragma once
// Saved pages of the race-information site moved onto another race, so that the real pages can
// be served for the demo folder's day.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Every address of the page's own race, stadium and day (taken from its first race card link)
// now names `raceNo`, `code` and `date` (yyyymmdd); links to the other races of the day keep
// their numbers. The racers of the page, in order of first mention, become `racers` (as many
// as given).
QByteArray MovePage(const QByteArray& page, int raceNo, const QString& code, const QString& date,
                    const QStringList& racers = {});
