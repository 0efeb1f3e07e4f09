/*
 * Supports the fan handbook update: a counter lets one check run per program run, and the loaded
 * racer file's edition is compared with the latest one on the site. A chosen text or LZH archive
 * is installed as SENSYU.QVL only after it reads as a racer file. A warning is produced when the
 * loaded edition trails the race program's date. Editions are compared through FanEditionIndex,
 * which counts half years.
 */
#include "app/fanupdate.h"

#include "app/fanedition.h"
#include "app/mainwindowstate.h"
#include "datafiles/sensyufile.h"
#include "engine/engine.h"
#include "platform/archive.h"
#include "platform/fileio.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

bool SensyuCheckDue(int& counter, bool updateEnabled)
{
    // A negative counter marks the check as done: it stays -1, and every later call returns false.
    if (counter >= 0)
        ++counter;
    if (counter < kSensyuCheckStart)
        return false;
    // Set to -1 whether or not the update is enabled, so a disabled update is not checked later in
    // the run.
    counter = -1;
    return updateEnabled;
}

QString RacerFileEdition(const Engine& engine)
{
    if (engine.SensyuLoaded && engine.Sensyu.Nen() > 0)
        return LoadedFanEdition(engine.Sensyu.Nen(), engine.Sensyu.Ki());
    cSensyuFile file;
    if (!file.FileLoadAll(engine.folder.AppFilePath(QStringLiteral("SENSYU.QVL"))).ok() || file.Nen() <= 0)
        return {};
    return LoadedFanEdition(file.Nen(), file.Ki());
}

QString FanCheckAddress(const WebSites& sites, const QString& loadedEdition, const QDate& today)
{
    const QString latest = LatestFanEdition(today);
    // Only a newer edition is offered: a racer file ahead of the clock stays as it is.
    const int loaded = FanEditionIndex(loadedEdition);
    // Loaded "fan2310.lzh" (index 4047) with a June 2024 latest of "fan2404.lzh" (4048) gives the
    // address. Loaded "fan2404.lzh" in March 2024, whose latest is "fan2310.lzh", gives empty.
    if (latest == loadedEdition || (loaded >= 0 && FanEditionIndex(latest) <= loaded))
        return {};
    return FanEditionAddress(sites, latest);
}

qint64 FanAnswerLength(const FetchResult& answer)
{
    // Answers of 1000 bytes or less count as no edition, the same cut NewFanEditionQuestion uses.
    return answer.ok && answer.body.size() > 1000 ? answer.body.size() : 0;
}

QList<FileFilter> FanFileFilters(bool lzhAvailable)
{
    if (!lzhAvailable)
        return {{QStringLiteral("ﾌｧﾝ手帳ﾌｧｲﾙ (FAN*.txt)"), QStringLiteral("FAN*.txt")}};
    return {{QStringLiteral("ﾌｧﾝ手帳ﾌｧｲﾙ (FAN*.txt;FAN*.lzh)"), QStringLiteral("FAN*.txt;FAN*.lzh")},
            {QStringLiteral("ﾌｧﾝ手帳ﾌｧｲﾙ (FAN*.txt)"), QStringLiteral("FAN*.txt")},
            {QStringLiteral("ﾌｧﾝ手帳ﾌｧｲﾙ (FAN*.lzh)"), QStringLiteral("FAN*.lzh")}};
}

namespace {

// The extracted text next to the archive: "fan2310.lzh" gives "fan2310.txt", found without
// regard to case (archives hold "FAN2310.TXT" as well).
QString ExtractedText(const QString& archive)
{
    const QString expected = archive.left(archive.size() - 3) + QStringLiteral("txt");
    if (QFileInfo(expected).isFile())
        return expected;
    const QFileInfo info(expected);
    const QDir dir = info.absoluteDir();
    for (const QString& name : dir.entryList(QDir::Files))
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    // When nothing matches, the expected name is returned, and the later read reports it as not
    // found.
    return expected;
}

} // namespace

SensyuInstall InstallSensyuFile(const ProgramFolder& folder, const QString& chosenPath)
{
    SensyuInstall r;
    QString text = chosenPath;
    // A path containing ".lzh" in any case is treated as an archive and extracted into its own
    // folder.
    if (chosenPath.toLower().contains(QStringLiteral(".lzh"))) {
        const QString target = QFileInfo(chosenPath).absolutePath();
        if (ExtractArchive(chosenPath, target) != ArchiveOk) {
            r.message = QString::fromUtf16(kFanArchiveBroken);
            r.brokenArchive = true;
            return r;
        }
        text = ExtractedText(chosenPath);
    }
    QByteArray bytes;
    if (!ReadFileBytes(text, &bytes)) {
        r.message = QStringLiteral("ファイルが見つかりません。\r\n") + QDir::toNativeSeparators(text);
        return r;
    }
    // Read what is about to be installed: a file that is no fan handbook must not replace the
    // racer file the program works with.
    cSensyuFile check;
    const Status loaded = check.FileLoadAll(text);
    // Rejected unless it loads, holds at least one racer, has a positive year and has a half of 1
    // or 2.
    if (!loaded.ok() || check.SensyuCount() == 0 || check.Nen() <= 0 || (check.Ki() != 1 && check.Ki() != 2)) {
        // A file that loads but fails the checks, or a silent load failure, gets the generic
        // message; otherwise the loader's own text is shown.
        r.message = loaded.ok() || loaded.failure().silent()
            ? QStringLiteral("ファン手帳ファイルとして読めません。選手ファイルは更新していません。\r\n")
                + QDir::toNativeSeparators(text)
            : loaded.failure().text;
        return r;
    }
    // SENSYU.QVL is written only here, in one atomic step, so every earlier return leaves the old
    // racer file as it was.
    if (!WriteFileAtomic(folder.AppFilePath(QStringLiteral("SENSYU.QVL")), bytes)) {
        r.message = QStringLiteral("選手ファイルを書き込めませんでした。選手ファイルは更新していません。");
        return r;
    }
    r.ok = true;
    r.version = check.GetSensyuFileVersion();
    r.message = SensyuInstalledMessage(r.version);
    return r;
}

QString SensyuInstalledMessage(const QString& version)
{
    return version + QStringLiteral("の選手ファイルに更新しました。");
}

int FanEditionIndex(const QString& edition)
{
    static const QRegularExpression re(QStringLiteral("^fan(\\d\\d)(04|10)\\.lzh$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(edition);
    if (!m.hasMatch())
        return -1;
    // Two-digit years: 00..69 are 2000..2069, the rest 1970..1999.
    int year = m.captured(1).toInt();
    // So "fan9910.lzh" is 1999 and index 3999, while "fan2404.lzh" is 2024 and index 4048.
    year += year < 70 ? 2000 : 1900;
    return year * 2 + (m.captured(2) == QLatin1String("10") ? 1 : 0);
}

QString SensyuLagWarning(const QString& loadedEdition, const QDate& programDay)
{
    const int loaded = FanEditionIndex(loadedEdition);
    if (loaded < 0 || !programDay.isValid())
        return {};
    const QString latest = LatestFanEdition(programDay);
    // Only a gap of two or more half years warns: loaded "fan2304.lzh" (4046) against a June 2024
    // program day (latest "fan2404.lzh", 4048) does.
    if (FanEditionIndex(latest) - loaded <= 1)
        return {};
    return QStringLiteral("選手ファイルが番組の日付（%1）より古い版です（%2）。\n"
                          "最新のファン手帳ファイル %3 をツールバーの「選手ファイルを更新」で取り込んでください。")
        .arg(programDay.toString(QStringLiteral("yyyy/MM/dd")), loadedEdition, latest);
}

QString SensyuLagWarning(const Engine& engine)
{
    if (!engine.SensyuLoaded || engine.Sensyu.Nen() <= 0)
        return {};
    return SensyuLagWarning(LoadedFanEdition(engine.Sensyu.Nen(), engine.Sensyu.Ki()),
                            RaceDateValue(engine.Bangumi.RaceDate()));
}
