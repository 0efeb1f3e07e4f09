/*
 * Decides whether a text file can be opened as a program file, and lists which stadiums a
 * converted program holds. HoldsProgramBlock is a cheap byte scan done first. CheckProgramFile
 * then converts the file into a temporary folder, lists its stadiums, loads each one and reads the
 * converted working file back. Any failure along the way is turned into a message for the user.
 */
#include "app/programcheck.h"

#include "common/stadiumcode.h"
#include "platform/fileio.h"
#include "platform/programfolder.h"
#include "platform/ui.h"

#include <QByteArrayView>
#include <QTemporaryDir>

// True at the first "BBGN" marker whose two bytes before it form a known stadium code, with only
// spaces or tabs back to a line start or the file start. For example "  07BBGN" at a line start
// passes, while "x07BBGN" is skipped.
bool HoldsProgramBlock(const QString& path)
{
    QByteArray bytes;
    if (!ReadFileBytes(path, &bytes))
        return false;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = bytes.indexOf("BBGN", from);
        if (at < 0)
            return false;
        // The search resumes past this marker, so each marker is checked once and the loop ends
        // when no marker is left.
        from = at + 4;
        // The code stands right before the marker, with only blanks between it and the line start.
        if (at < 2)
            continue;
        const char d1 = bytes[at - 2], d2 = bytes[at - 1];
        if (d1 < '0' || d1 > '9' || d2 < '0' || d2 > '9')
            continue;
        const int code = (d1 - '0') * 10 + (d2 - '0');
        if (!StadiumCode::FromNumber(code))
            continue;
        // Starts just before the two code digits.
        qsizetype i = at - 3;
        while (i >= 0 && (bytes[i] == ' ' || bytes[i] == '\t'))
            --i;
        if (i < 0 || bytes[i] == '\n' || bytes[i] == '\r')
            return true;
    }
}

namespace {

// A reader's failure in words for the user, one line per line of its message.
QString Reason(const Status& status, const QString& fallback)
{
    // A status that is ok, or a failure without text, gives the caller's fallback wording.
    if (status.ok() || status.failure().text.isEmpty())
        return fallback;
    return QString(status.failure().text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

const QString kWorkingFile = QStringLiteral("BANGUMI.QVL");

} // namespace

ProgramListing ListProgram(const ProgramFolder& folder, UserInterface& ui)
{
    ProgramListing listing;
    cBangumiFile program(folder);
    // When the list cannot be read, the failure is shown through ui and listed stays false.
    if (!OkOrShow(ui, program.KaisaiCheck(listing.table)))
        return listing;
    listing.listed = true;
    for (int c = 1; c <= kStadiumCount; ++c) {
        if (listing.table[size_t(c)].isEmpty())
            continue;
        // Each listed stadium is loaded on its own; the first block that loads sets the listing's
        // date.
        cBangumiFile block(folder);
        const Status loaded = block.FileLoad(StadiumCode::FromNumber(c)->text());
        if (loaded) {
            ++listing.loadable;
            if (listing.raceDate.isEmpty())
                listing.raceDate = block.RaceDate();
        } else {
            listing.failures[size_t(c)] = Reason(loaded, QStringLiteral("読み込めません。"));
        }
    }
    return listing;
}

ProgramFileCheck CheckProgramFile(const QString& textPath)
{
    ProgramFileCheck check;
    if (!HoldsProgramBlock(textPath)) {
        check.reason = QStringLiteral("番組ファイルではありません（競艇場の番組がありません）。");
        return check;
    }
    // The conversion writes into a scratch folder that QTemporaryDir removes when the function
    // returns.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        check.reason = QStringLiteral("作業フォルダを作れません。");
        return check;
    }
    const ProgramFolder folder(scratch.path());
    cBangumiFile converter(folder);
    const Status converted = converter.FileConv(textPath);
    if (!converted) {
        check.reason = Reason(converted, QStringLiteral("変換できません。"));
        return check;
    }
    KaisaiTable table{};
    const Status listed = cBangumiFile(folder).KaisaiCheck(table);
    if (!listed) {
        check.reason = Reason(listed, QStringLiteral("競艇場の一覧を読めません。"));
        return check;
    }
    // SilentUi keeps the listing from showing anything; its failures are gathered into the reason
    // instead.
    SilentUi silent;
    check.listing = ListProgram(folder, silent);
    if (check.listing.loadable == 0) {
        QString first;
        // The first failure in stadium order is added to the message.
        for (int c = 1; c <= 24 && first.isEmpty(); ++c)
            first = check.listing.failures[size_t(c)];
        check.reason = QStringLiteral("読み込める競艇場がありません（途中で切れたファイルかもしれません）。");
        if (!first.isEmpty())
            check.reason += QLatin1Char('\n') + first;
        return check;
    }
    if (!ReadFileBytes(folder.AppFilePath(kWorkingFile), &check.converted)) {
        check.reason = QStringLiteral("変換したファイルを読めません。");
        return check;
    }
    check.ok = true;
    return check;
}

QString RefusedProgramMessage(const QString& fileName, const QString& reason)
{
    return QStringLiteral("「") + fileName + QStringLiteral("」を番組ファイルとして開けませんでした。\n") + reason;
}

QString StadiumFailureTip(const QString& reason)
{
    return QStringLiteral("この競艇場の番組は読み込めません: ") + reason;
}
