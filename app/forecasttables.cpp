#include "app/forecasttables.h"

#include "app/backtestrun.h"
#include "engine/engine.h"
#include "engine/forecastdata.h"
#include "engine/racecard.h"
#include "common/cp932.h"
#include "platform/fileio.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <vector>

namespace {

// One file of the set: what it held before, what it gets, where the previous copy is kept.
struct Installed {
    Installed(QString p, QString b, QByteArray data) : path(std::move(p)), bak(std::move(b)), bytes(std::move(data)) {}
    QString path;
    QString bak;
    QByteArray bytes;
    bool existed = false;
    QByteArray previous;
};

bool restore(const Installed& f, const TableFileWriter& write)
{
    if (f.existed)
        return write(f.path, f.previous);
    return !QFileInfo::exists(f.path) || QFile::remove(f.path);
}

// Keeps the previous copies, then writes the new set; on a failure the files already written
// get their previous contents back.
bool install(std::vector<Installed>& files, const TableFileWriter& write, bool* restored)
{
    *restored = true;
    for (Installed& f : files) {
        f.existed = QFileInfo(f.path).isFile();
        if (f.existed && !ReadFileBytes(f.path, &f.previous))
            return false;
    }
    for (const Installed& f : files) {
        // A backup that no longer matches a previous file would mislead: drop it.
        const bool kept = f.existed ? write(f.bak, f.previous) : (!QFileInfo::exists(f.bak) || QFile::remove(f.bak));
        if (!kept)
            return false;
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (write(files[i].path, files[i].bytes))
            continue;
        // The failed write left its file as it was; the ones before it get theirs back.
        for (size_t j = 0; j < i; ++j)
            *restored = restore(files[j], write) && *restored;
        return false;
    }
    return true;
}

// The stadium file is shared with the stadium pages' reader: the counted place rates and their
// period go into the sections of the stadiums that raced, every other key and section stays.
// "LastUpdate" stays the pages' own, so that the monthly refresh from the pages still runs.
QByteArray mergeStadiumData(const QByteArray& previous, const QByteArray& built)
{
    using Entries = QVector<QPair<QString, QString>>;
    QMap<QString, Entries> counted; // section -> keys in the order built
    QStringList order;
    QString section;
    for (const QString& line : DecodeLines(built)) {
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2);
            order << section;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && !section.isEmpty() && line.left(eq) != QLatin1String("LastUpdate"))
            counted[section].append({line.left(eq), line.mid(eq + 1)});
    }

    QStringList out;
    QSet<QString> written; // keys of the current section already replaced
    auto finish = [&](const QString& name) {
        // Keys the section lacked go after its last line that is not blank.
        qsizetype blanks = 0;
        while (out.size() > blanks && out.at(out.size() - 1 - blanks).trimmed().isEmpty())
            ++blanks;
        QStringList tail = out.mid(out.size() - blanks);
        out.resize(out.size() - blanks);
        for (const auto& [key, value] : counted.value(name))
            if (!written.contains(key))
                out << key + QLatin1Char('=') + value;
        out << tail;
        order.removeAll(name);
    };
    section.clear();
    for (const QString& line : DecodeLines(previous)) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            if (counted.contains(section))
                finish(section);
            section = trimmed.mid(1, trimmed.size() - 2);
            written.clear();
            out << line;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && counted.contains(section)) {
            const QString key = line.left(eq).trimmed();
            for (const auto& [k, value] : counted.value(section))
                if (k == key) {
                    out << key + QLatin1Char('=') + value;
                    written.insert(key);
                    break;
                }
            if (written.contains(key))
                continue;
        }
        out << line;
    }
    if (counted.contains(section))
        finish(section);
    for (const QString& name : QStringList(order)) {
        written.clear();
        out << QLatin1Char('[') + name + QLatin1Char(']');
        finish(name);
    }
    return EncodeLines(out);
}

QString number(int n)
{
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(n);
}

} // namespace

ForecastTablesResult MakeForecastTables(const QString& downloadFolder, const ProgramFolder& folder,
                                        const TableBuildControl& control, const TableFileWriter& writer)
{
    using O = ForecastTablesResult::Outcome;
    ForecastTablesResult r;
    r.folder = downloadFolder;
    const TableFileWriter write = writer ? writer : TableFileWriter(WriteFileAtomic);
    if (downloadFolder.isEmpty() || !QFileInfo(downloadFolder).isDir()) {
        r.outcome = O::NoFolder;
        return r;
    }

    // The forecast walk reads programs and results, the stadium walk the results again: each
    // is half of the progress, in percent.
    TableBuildControl first = control, second = control;
    if (control.step) {
        first.step = [&control](int done, int total) { control.step(done * 50 / qMax(1, total), 100); };
        second.step = [&control](int done, int total) { control.step(50 + done * 50 / qMax(1, total), 100); };
    }

    ForecastDataTable table;
    const bool counted = BuildForecastData(downloadFolder, table, &r.vdata, QDate(), QDate(), first);
    if (control.Cancelled()) {
        r.outcome = O::Cancelled;
        return r;
    }
    const QString kdataPath = folder.AppFilePath(QStringLiteral("KDATA.QVL"));
    const QByteArray built = counted ? StadiumDataBytes(downloadFolder, &r.kdata, second) : QByteArray();
    if (control.Cancelled()) {
        r.outcome = O::Cancelled;
        return r;
    }
    if (!counted || built.isEmpty()) {
        r.outcome = O::NothingCounted;
        return r;
    }
    QByteArray previous;
    if (QFileInfo(kdataPath).isFile() && !ReadFileBytes(kdataPath, &previous)) {
        r.outcome = O::WriteFailed;
        return r;
    }
    const QByteArray kdata = mergeStadiumData(previous, built);

    const QString vdataPath = folder.AppFilePath(QStringLiteral("VDATA.QVL"));
    const QString vdataBak = folder.AppFilePath(QStringLiteral("vdata.bak"));
    r.edition = qBound(1, ForecastDataCheck(vdataPath, folder) + 1, 999);
    std::vector<Installed> files{
        {vdataPath, vdataBak, ForecastDataEncode(table, r.edition)},
        // The period beside the table tells a back-test whether it tests the table's own races.
        {vdataPath + QStringLiteral(".period"), vdataBak + QStringLiteral(".period"), VdataPeriodBytes(r.vdata.first, r.vdata.last)},
        {kdataPath, folder.AppFilePath(QStringLiteral("kdata.bak")), kdata},
    };
    r.outcome = install(files, write, &r.restored) ? O::Made : O::WriteFailed;
    return r;
}

void ReloadForecastTables(Engine& e, const ProgramFolder& folder)
{
    e.st.ForecastDataVersion = ValueOrShow(e.ui, ForecastDataLoad(QString(), e.st.ForecastData, folder), -1);
    if (e.StadiumNumber() > 0)
        KDataLoad(e, e.StadiumNumber());
}

QString ForecastTablesMessage(const ForecastTablesResult& r)
{
    using O = ForecastTablesResult::Outcome;
    const QString nl = QStringLiteral("\r\n");
    switch (r.outcome) {
    case O::Made: {
        QString text = QStringLiteral("予想データを作成しました。") + nl + nl
                       + QStringLiteral("予想データ (VDATA.QVL)： %1 レース").arg(number(r.vdata.races)) + nl
                       + QStringLiteral("ボートレース場データ (KDATA.QVL)： %1 レース").arg(number(r.kdata.races)) + nl
                       + QStringLiteral("期間： %1～%2")
                             .arg(r.vdata.first.toString(QStringLiteral("yyyy/MM/dd")),
                                  r.vdata.last.toString(QStringLiteral("yyyy/MM/dd")))
                       + nl + QStringLiteral("ファイル番号： %1").arg(r.edition, 3, 10, QLatin1Char('0'));
        QStringList unread = r.vdata.unreadFiles + r.kdata.unreadFiles;
        unread.removeDuplicates();
        unread.sort(Qt::CaseInsensitive);
        if (!unread.isEmpty())
            text += nl + nl + QStringLiteral("読み込めなかったため使用していないファイル： ") + unread.join(QStringLiteral("、"));
        return text;
    }
    case O::Cancelled:
        return QStringLiteral("予想データの作成を中止しました。") + nl + QStringLiteral("予想データは元のままです。");
    case O::NoFolder:
        return QStringLiteral("ダウンロードフォルダが見つかりません。") + nl + QDir::toNativeSeparators(r.folder);
    case O::NothingCounted:
        return QStringLiteral("予想データを作成できませんでした。") + nl
               + QStringLiteral("ダウンロードフォルダに同じ日の番組ファイルと結果ファイルがありません。") + nl
               + QDir::toNativeSeparators(r.folder);
    case O::WriteFailed:
        return r.restored ? QStringLiteral("予想データを保存できませんでした。") + nl + QStringLiteral("元の予想データに戻しました。")
                          : QStringLiteral("予想データを保存できませんでした。") + nl
                                + QStringLiteral("元の予想データは vdata.bak と kdata.bak に残っています。");
    }
    return QString();
}

MsgIcon ForecastTablesIcon(const ForecastTablesResult& r)
{
    using O = ForecastTablesResult::Outcome;
    return r.outcome == O::Made || r.outcome == O::Cancelled ? MsgIcon::Information : MsgIcon::Warning;
}
