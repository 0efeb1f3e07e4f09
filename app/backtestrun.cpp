#include "app/backtestrun.h"

#include "app/appcontext.h"
#include "app/meetingstats.h"
#include "app/selection.h"
#include "common/errors.h"
#include "datafiles/bangumifile.h"
#include "datafiles/kekkafile.h"
#include "engine/engine.h"
#include "engine/figures.h"
#include "platform/archive.h"
#include "platform/fileio.h"
#include "platform/programfolder.h"
#include "platform/ui.h"
#include "userindex/mUserSisu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace {

QString yymmdd(const QDate& d)
{
    return d.toString(QStringLiteral("yyMMdd"));
}

// One entry of a listed folder, read out of its QFileInfo once: the workers share the listing,
// and QFileInfo fills its caches on first use.
struct FolderEntry {
    QString name, absolutePath;
    bool isFile = false;
};

QVector<FolderEntry> entriesOf(const QFileInfoList& infos)
{
    QVector<FolderEntry> out;
    out.reserve(infos.size());
    for (const QFileInfo& fi : infos)
        out.append({fi.fileName(), fi.absoluteFilePath(), fi.isFile()});
    return out;
}

// A racer file edition of the folder ("fanYYMM.txt" or ".lzh").
struct RacerFile {
    QString path;
    QDate usable; // the first day it is in use
    int key = 0;  // YYYYMM
    bool text = false;
};

QVector<RacerFile> racerFilesOf(const QVector<FolderEntry>& files)
{
    static const QRegularExpression re(QStringLiteral("^fan(\\d{2})(\\d{2})\\.(txt|lzh)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    QVector<RacerFile> out;
    for (const FolderEntry& f : files) {
        if (!f.isFile)
            continue;
        const auto m = re.match(f.name);
        if (!m.hasMatch())
            continue;
        const int year = 2000 + m.captured(1).toInt();
        const int month = m.captured(2).toInt();
        if (month < 1 || month > 12)
            continue;
        out.append({f.absolutePath, QDate(year, month, 1).addMonths(1), year * 100 + month,
                    m.captured(3).compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0});
    }
    return out;
}

// The archive folder listed once: a year holds some 730 files, and every day asks for a dozen.
struct ArchiveFolder {
    QString path;
    QVector<FolderEntry> files; // by name
    QVector<RacerFile> racerFiles;
    QHash<QString, qsizetype> exact, folded;

    explicit ArchiveFolder(const QString& folder) : path(folder)
    {
        files = entriesOf(QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
        for (qsizetype i = 0; i < files.size(); ++i)
            exact.insert(files.at(i).name, i);
        for (qsizetype i = files.size() - 1; i >= 0; --i) // the first of names equal but for case
            folded.insert(files.at(i).name.toCaseFolded(), i);
        racerFiles = racerFilesOf(files);
    }

    // The file of that name, the name's own case first, as ResolveCaseInsensitive finds it.
    QString File(const QString& name) const
    {
        qsizetype i = exact.value(name, -1);
        if (i < 0)
            i = folded.value(name.toCaseFolded(), -1);
        return i >= 0 && files.at(i).isFile ? path + QLatin1Char('/') + files.at(i).name : QString();
    }
};

// "k240102" in the folder: the text preferred over the archive; empty when neither exists.
QString dayFile(const ArchiveFolder& folder, QChar letter, const QDate& d)
{
    const QString base = letter + yymmdd(d);
    for (const char* ext : {".txt", ".lzh"}) {
        const QString path = folder.File(base + QLatin1String(ext));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

QString racerFileFor(const QVector<RacerFile>& files, const QDate& day)
{
    QString best;
    int bestKey = -1;
    for (const RacerFile& f : files) {
        if (f.usable <= day && (f.key > bestKey || (f.key == bestKey && f.text))) {
            best = f.path;
            bestKey = f.key;
        }
    }
    return best;
}

// The text of an official file: itself, or its member extracted into a folder of `scratch`.
QString textOf(const QString& path, const QString& scratch)
{
    return TextOrMember(path, scratch + QLatin1Char('/') + QFileInfo(path).completeBaseName());
}

int placeOf(const QString& order)
{
    bool ok = false;
    const int p = order.trimmed().toInt(&ok);
    return ok && p >= 1 && p <= 6 ? p : 0;
}

int honmei(const FrameRanks& ranks)
{
    for (int f = 1; f <= 6; ++f)
        if (ranks[size_t(f)] == 1)
            return f;
    return 0;
}

void settleList(ListOutcome& out, const BetList& bets, bool main, bool anyMain, bool ordered, BetKind kind,
                const RacePayout& race)
{
    for (const Bet& b : bets) {
        if (anyMain && b.Main != main)
            continue;
        const Settlement s = SettleBet(b.Frames, b.Count, ordered, kind, race);
        switch (s.outcome) {
        case Settlement::Outcome::Refund:
            ++out.Refunds;
            continue;
        case Settlement::Outcome::Hit:
            ++out.Hits;
            break;
        case Settlement::Outcome::Special:
            ++out.Specials;
            break;
        case Settlement::Outcome::Lost:
            break;
        }
        ++out.Bets;
        out.Payout += s.Payout;
    }
}

} // namespace

QString RacerFileFor(const QString& folder, const QDate& day)
{
    return racerFileFor(racerFilesOf(entriesOf(QDir(folder).entryInfoList(QDir::Files, QDir::Name))), day);
}

QByteArray VdataPeriodBytes(const QDate& from, const QDate& to)
{
    const QString text = from.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char('-') + to.toString(QStringLiteral("yyyy/MM/dd"));
    return text.toLatin1() + "\r\n";
}

bool WriteVdataPeriod(const QString& vdataFile, const QDate& from, const QDate& to)
{
    return WriteFileAtomic(vdataFile + QStringLiteral(".period"), VdataPeriodBytes(from, to));
}

namespace {

// A racer file edition as text, read once for every day that uses it.
struct RacerEdition {
    QString text;
    std::shared_ptr<const cSensyuFile::Image> image;
};

QVector<RaceOutcome> backtestDay(const BacktestOptions& o, const ArchiveFolder& archive, const QDate& day,
                                 const std::atomic<bool>* cancel, MeetingResultsCache* meetingCache,
                                 const QHash<QString, RacerEdition>* editions)
{
    QVector<RaceOutcome> out;
    const QString programFile = dayFile(archive, QLatin1Char('b'), day);
    const QString resultsFile = dayFile(archive, QLatin1Char('k'), day);
    if (programFile.isEmpty() || resultsFile.isEmpty())
        return out;
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return out;
    const QString root = scratch.filePath(QStringLiteral("program"));
    const QString earlier = scratch.filePath(QStringLiteral("earlier"));
    const QString extracted = scratch.path(); // each archive into a folder of its own name
    QDir().mkpath(root);

    // The forecast's own folder sees the meeting's earlier days only: a meeting lasts at most
    // seven days, so the six days before are all it can ask for. With a cache of the days
    // before, the files are put there only when the cache misses one.
    bool linked = false;
    auto linkEarlier = [&] {
        if (linked)
            return;
        linked = true;
        QDir().mkpath(earlier);
        for (int back = 1; back <= 7; ++back) {
            const QString f = dayFile(archive, QLatin1Char('k'), day.addDays(-back));
            if (!f.isEmpty())
                QFile::link(f, earlier + QLatin1Char('/') + QFileInfo(f).fileName().toLower());
        }
    };
    struct MissHook {
        MeetingResultsCache* cache;
        ~MissHook()
        {
            if (cache)
                cache->BeforeMiss = nullptr;
        }
    } missHook{meetingCache};
    if (meetingCache)
        meetingCache->BeforeMiss = linkEarlier;
    else
        linkEarlier();
    const QString racerFile = racerFileFor(archive.racerFiles, day);
    const RacerEdition* edition = nullptr;
    if (editions) {
        const auto it = editions->constFind(racerFile);
        if (it != editions->constEnd())
            edition = &it.value();
    }
    const QString racers = edition ? edition->text : textOf(racerFile, extracted);
    if (!racers.isEmpty())
        QFile::link(racers, root + QStringLiteral("/SENSYU.QVL"));
    if (!o.VdataFile.isEmpty())
        QFile::link(QFileInfo(o.VdataFile).absoluteFilePath(), root + QStringLiteral("/VDATA.QVL"));
    if (!o.UserIndexFile.isEmpty())
        QFile::link(QFileInfo(o.UserIndexFile).absoluteFilePath(), root + QStringLiteral("/Users.qvl"));

    const QString programText = textOf(programFile, extracted);
    const QString resultsText = textOf(resultsFile, extracted);
    QByteArray resultBytes;
    if (programText.isEmpty() || resultsText.isEmpty() || !ReadFileBytes(resultsText, &resultBytes))
        return out;

    SilentUi ui;
    AppContext app(root, ui);
    app.Initialise(nullptr, false);
    if (o.UserIndex > 0)
        app.userSisu.ActiveUserSisu = o.UserIndex;
    Engine& e = app.engine;
    e.PreviousDay = true;
    if (edition)
        e.SensyuImage = edition->image;
    e.Bangumi.KeepWorkingCopyInMemory();
    if (!e.Bangumi.FileConv(programText))
        return out;
    KaisaiTable kaisai;
    if (!e.Bangumi.KaisaiCheck(kaisai))
        return out;

    // The day's blocks serve the meeting statistics of the days after, when they are what those
    // would read: the day's file itself, or the archive's one member of that name.
    const QString ownName = QLatin1Char('k') + yymmdd(day) + QStringLiteral(".txt");
    const QFileInfo resultsInfo(resultsText);
    const bool keepBlocks = meetingCache && resultsInfo.fileName().compare(ownName, Qt::CaseInsensitive) == 0
        && (resultsText == resultsFile || QDir(resultsInfo.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size() == 1);
    // Each stadium's block in an object of its own (null when it does not load), kept as it is
    // for the days after: every stadium's, so that a meeting with a rest day finds its day too.
    std::array<std::shared_ptr<const cKekkaFile>, 25> blocks;
    static const cKekkaFile kNoResults;
    // A stadium without a block mark has no block (the common case): no object is made for it.
    const std::array<bool, 25> marked = cKekkaFile::MarkedStadiums(resultBytes);
    for (int code = 1; code <= 24; ++code) {
        if (!marked[size_t(code)]) {
            if (keepBlocks)
                meetingCache->Keep(day, code, nullptr);
            continue;
        }
        auto block = std::make_shared<cKekkaFile>();
        if (block->BytesLoad(QString::number(code), resultBytes, true).ok())
            blocks[size_t(code)] = std::move(block);
        if (keepBlocks)
            meetingCache->Keep(day, code, blocks[size_t(code)]);
    }
    for (int code = 1; code <= 24; ++code) {
        if (kaisai[size_t(code)].isEmpty())
            continue;
        if (cancel && cancel->load())
            return out;
        const StadiumPayouts pay = ReadStadiumPayouts(resultBytes, code);
        if (!pay.Found)
            continue;
        // Without the result table the payouts alone still settle the bets.
        const bool haveResults = blocks[size_t(code)] != nullptr;
        const cKekkaFile& results = haveResults ? *blocks[size_t(code)] : kNoResults;
        if (!LoadStadiumForBacktest(e, code, earlier, meetingCache))
            continue;
        for (int r = 1; r <= std::min(e.Bangumi.RaceNumbers(), 12); ++r) {
            const RacePayout& rp = pay.Races[size_t(r)];
            if (!rp.Present && !rp.Cancelled)
                continue; // no result yet
            RaceOutcome ro;
            ro.Date = day;
            ro.Stadium = code;
            ro.RaceNo = r;
            ro.Grade = e.Bangumi.Grade();
            ro.Cancelled = rp.Cancelled;
            ro.Void = rp.Void;
            RaceMarks marks;
            ChooseRaceFigures(e, r, false, &marks); // the figures of the full refresh, without its windows
            const RaceFigures fig = RaceForecastGet(e, r, &marks);
            ro.RaceType = fig.RaceType;
            ro.ExpectCourse = fig.ExpectCourse;
            ro.Bets = fig.Bets;
            ro.Confidence = fig.TopConfidence.Frame != 0 ? fig.TopConfidence.Percent : 0;
            ro.Honmei = {honmei(fig.Marks.Namihei), honmei(fig.Marks.Funakichi), honmei(fig.Marks.Yosuke)};
            if (haveResults && rp.Present && r <= results.RaceNumbers()) {
                try {
                    int right = 0, known = 0;
                    for (int f = 1; f <= 6; ++f) {
                        const int place = placeOf(results.Order(r, f));
                        if (place >= 1 && place <= 3)
                            ro.Places[size_t(place)] = f;
                        const int course = results.Course(r, f);
                        if (course > 0) {
                            ++known;
                            right += course == fig.ExpectCourse[size_t(f)];
                        }
                    }
                    ro.EntryKnown = known == 6;
                    ro.EntryBoats = right;
                    ro.EntryAll = right == 6;
                } catch (const std::exception&) {
                }
            }
            using L = BetListId;
            auto& lists = ro.Lists;
            settleList(lists[size_t(L::Rentan2Main)], fig.Bets.Rentan2, true, true, true, BetKind::Rentan2, rp);
            settleList(lists[size_t(L::Rentan2Cover)], fig.Bets.Rentan2, false, true, true, BetKind::Rentan2, rp);
            settleList(lists[size_t(L::Rentan3Main)], fig.Bets.Rentan3, true, true, true, BetKind::Rentan3, rp);
            settleList(lists[size_t(L::Rentan3Cover)], fig.Bets.Rentan3, false, true, true, BetKind::Rentan3, rp);
            settleList(lists[size_t(L::Renfuku2)], fig.Bets.Renfuku2, false, false, false, BetKind::Renfuku2, rp);
            settleList(lists[size_t(L::Renfuku3)], fig.Bets.Renfuku3, false, false, false, BetKind::Renfuku3, rp);
            if (o.UserIndex > 0) {
                try {
                    const UserSisuValues values = CalcUserSisu(e, app.userSisu, r);
                    const UserSisuBets bets = MakeUserBets(e, app.userSisu, values);
                    BetList list;
                    for (const QString& b : bets) {
                        const QStringList parts = b.split(QLatin1Char('-'));
                        if (parts.size() != 2)
                            continue;
                        Bet bet;
                        bet.Frames = {parts.at(0).toInt(), parts.at(1).toInt(), 0};
                        bet.Count = 2;
                        list.append(bet);
                    }
                    settleList(lists[size_t(L::User)], list, false, false, true, BetKind::Rentan2, rp);
                } catch (const QvError&) {
                    // A formula that fails on this race gives no bets.
                }
            }
            out.append(ro);
        }
    }
    return out;
}

} // namespace

QVector<RaceOutcome> BacktestDay(const BacktestOptions& o, const QDate& day, const std::atomic<bool>* cancel)
{
    return backtestDay(o, ArchiveFolder(o.Folder), day, cancel, nullptr, nullptr);
}

BacktestRun RunBacktest(const BacktestOptions& o, const std::function<void(int, int)>& progress,
                        const std::atomic<bool>* cancel)
{
    BacktestRun run;
    if (!o.From.isValid() || !o.To.isValid() || o.To < o.From) {
        run.Error = QStringLiteral("期間の指定が正しくありません。");
        return run;
    }
    if (!QFileInfo(o.Folder).isDir()) {
        run.Error = QStringLiteral("フォルダが見つかりません。 ") + o.Folder;
        return run;
    }
    if (!o.VdataFile.isEmpty()) {
        if (!QFileInfo(o.VdataFile).isFile()) {
            run.Error = QStringLiteral("ファイルが見つかりません。 ") + o.VdataFile;
            return run;
        }
        QByteArray period;
        if (ReadFileBytes(o.VdataFile + QStringLiteral(".period"), &period)) {
            run.VdataPeriod = QString::fromLatin1(period).trimmed();
            const QStringList p = run.VdataPeriod.split(QLatin1Char('-'));
            const QDate a = p.size() == 2 ? QDate::fromString(p.at(0), QStringLiteral("yyyy/MM/dd")) : QDate();
            const QDate b = p.size() == 2 ? QDate::fromString(p.at(1), QStringLiteral("yyyy/MM/dd")) : QDate();
            if (a.isValid() && b.isValid()) {
                run.LeakKnown = true;
                run.Leak = !(b < o.From || a > o.To);
            }
        }
    }

    const ArchiveFolder archive(o.Folder);
    QVector<QDate> days;
    for (QDate d = o.From; d <= o.To; d = d.addDays(1))
        if (!dayFile(archive, QLatin1Char('b'), d).isEmpty() && !dayFile(archive, QLatin1Char('k'), d).isEmpty())
            days.append(d);
    QStringList editions;
    for (const QDate& d : days) {
        const QString f = QFileInfo(racerFileFor(archive.racerFiles, d)).completeBaseName().toLower();
        if (!f.isEmpty() && !editions.contains(f))
            editions.append(f);
    }
    run.RacerFiles = editions.join(QLatin1Char(','));

    // Each racer file edition extracted and read once, shared read-only by the workers.
    QTemporaryDir racerScratch;
    QHash<QString, RacerEdition> racerEditions;
    for (const QDate& d : days) {
        const QString f = racerFileFor(archive.racerFiles, d);
        if (f.isEmpty() || racerEditions.contains(f) || !racerScratch.isValid())
            continue;
        RacerEdition& ed = racerEditions[f];
        ed.text = textOf(f, racerScratch.path());
        if (!ed.text.isEmpty())
            ed.image = cSensyuFile::ReadImage(ed.text);
    }

    // Days in parallel, each into its own slot, merged in date order afterwards. A worker takes
    // runs of consecutive days so that the results it read for one day's meeting statistics
    // serve the next days too.
    const int threads = std::max(1, std::min<int>(o.Threads, int(days.size())));
    const int stretch = std::clamp(int(days.size()) / (2 * threads), 1, 128);
    QVector<QVector<RaceOutcome>> perDay(days.size());
    std::atomic<int> next{0}, done{0};
    auto worker = [&] {
        MeetingResultsCache meetingCache;
        for (;;) {
            const int first = next.fetch_add(stretch);
            for (int i = first; i < first + stretch; ++i) {
                if (i >= days.size() || (cancel && cancel->load()))
                    return;
                meetingCache.DropBefore(days.at(i).addDays(-8)); // a meeting looks back a week at most
                perDay[i] = backtestDay(o, archive, days.at(i), cancel, &meetingCache, &racerEditions);
                const int n = done.fetch_add(1) + 1;
                if (progress)
                    progress(n, int(days.size()));
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool)
        t.join();
    if (cancel && cancel->load()) {
        run.Cancelled = true;
        return run;
    }
    qsizetype total = 0;
    for (const auto& races : perDay)
        total += races.size();
    run.Races.reserve(total);
    for (qsizetype i = 0; i < perDay.size(); ++i) {
        if (perDay.at(i).isEmpty())
            run.EmptyDays << days.at(i).toString(QStringLiteral("yyyy/MM/dd"));
        run.Races.append(std::move(perDay[i]));
    }
    run.Summary = Summarize(run.Races, o.From, o.To, int(days.size()));
    run.Ok = true;
    return run;
}
