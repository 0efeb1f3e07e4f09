#pragma once
// The fan handbook editions: the archive name of the loaded racer file's edition, the latest one
// published by a given day, where it is published, and the question that offers it.
#include "platform/websites.h"

#include <QDate>
#include <QString>

// "fan" + two-digit year + "04.lzh" or "10.lzh" from the racer file's year and half
// (half 1: the October edition of the year before).
QString LoadedFanEdition(int nen, int ki);
// November and December: this year's October edition; May to October: this year's April
// edition; January to April: last year's October edition.
QString LatestFanEdition(const QDate& today);
// Where an edition is published today, on the race-information site.
QString FanEditionAddress(const WebSites& sites, const QString& edition);
// The question shown when a newer edition of `bytes` bytes is found; empty when the answer's
// length does not show an edition (1000 bytes or less: an error page).
QString NewFanEditionQuestion(qint64 bytes);
