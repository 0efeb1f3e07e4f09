/*
 * Runs the start-up refresh as one blocking pass. It checks whether KDATA.QVL is stale, then reads
 * the stadium pages one after another. When stadium 01 ends that walk, it downloads the forecast
 * data and reads the index page. Chain holds the setup by reference and fills one outcome as it
 * goes; every transfer passes through fetch(), which records the address, and every failure
 * through giveUp(). The cancel flag is checked before each stadium page, before the forecast data
 * and before the index page.
 */
#include "app/stadiumrefresh.h"

#include "engine/forecastdata.h"
#include "net/stadiumpage.h"
#include "platform/fileio.h"
#include "platform/programfolder.h"

#include <QFile>

namespace {

// The readers look at the page's body, as a browser would hand it over; the head (a title that
// names the site) must not satisfy a marker.
QString BodyOf(const QString& html)
{
    // The slice runs from "<body" through the last "</body>", its 7 characters included. With no
    // "<body", the whole text is passed on; with no closing tag after it, the rest of the text is
    // passed on.
    const qsizetype start = html.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    if (start < 0)
        return html;
    const qsizetype end = html.lastIndexOf(QLatin1String("</body>"), -1, Qt::CaseInsensitive);
    return end > start ? html.mid(start, end + 7 - start) : html.mid(start);
}

class Chain {
public:
    explicit Chain(const StadiumRefreshSetup& s) : s_(s) {}

    StadiumRefreshOutcome Run()
    {
        const QString kdata = s_.folder->AppFilePath(QStringLiteral("KDATA.QVL"));
        out_.stale = StadiumDataStale(kdata, s_.today);
        if (!out_.stale)
            return out_;
        const StadiumFile file{kdata, s_.sites.Origin(WebSite::RaceInfo), s_.today};
        int pos = 1;
        for (;;) {
            if (cancelled())
                return out_;
            const int code = pos;
            // ReadStadiumPage reads the page of stadium pos and may move pos on. A moved pos
            // counts the section of `code` as written. The return value decides whether the walk
            // continues (1 or more), gives up, or stops.
            const int next = ReadStadiumPage(pos, fetchPage(WebSite::RaceInfo, StadiumPagePath(code)), file);
            if (pos != code)
                out_.stadiums << StadiumSection(code);
            if (next < kStadiumStop || (next == kStadiumStop && code > 1 && pos == code))
                giveUp(StadiumSection(code).left(2) + QStringLiteral("のページ"));
            if (next >= 1) {
                // A dot is added only for odd return values.
                if (next % 2 == 1)
                    dot();
                continue;
            }
            if (code > 1)
                return out_; // all read, or a page failed on the way
            break;           // stadium 01 unchanged or not read: the forecast data, then the index
        }
        dot();
        if (!forecastData())
            return out_;
        if (cancelled())
            return out_;
        const QString index = fetchPage(WebSite::RaceInfo, StadiumIndexPath());
        out_.indexStadiums = ReadStadiumIndexPage(index, file);
        if (out_.indexStadiums == 0)
            giveUp(QStringLiteral("一覧ページ"));
        return out_;
    }

private:
    bool cancelled() const { return s_.options.cancel && s_.options.cancel->load(); }
    void dot()
    {
        if (s_.dot)
            s_.dot();
    }
    FetchResult fetch(const QString& address)
    {
        out_.addresses << address;
        return s_.fetch ? s_.fetch(address, s_.options) : FetchUrlBytes(address, s_.options);
    }
    QString fetchPage(WebSite site, const QString& path)
    {
        const FetchResult r = fetch(s_.sites.Address(site, path));
        // A failed transfer yields an empty text rather than an error.
        return r.ok ? BodyOf(QString::fromUtf8(r.body)) : QString();
    }
    void giveUp(const QString& what)
    {
        // The first failure's message is kept; later calls change nothing.
        if (out_.gaveUp)
            return; // the first failure is the one told
        out_.gaveUp = true;
        out_.status = QStringLiteral("ボートレース場データを更新できませんでした（%1）").arg(what);
    }

    // False when the chain ends here (the download failed or had another size).
    bool forecastData()
    {
        const QString home = s_.sites.Origin(WebSite::Home);
        if (home.isEmpty()) {
            out_.forecastData = QStringLiteral("skipped"); // no home page: nothing asked, nothing said
            return true;
        }
        const FetchResult r = fetch(s_.sites.Address(WebSite::Home, QString::fromUtf16(kForecastDataPath)));
        // Only a download of exactly kForecastDataBytes is taken; anything else ends the chain
        // before the index page.
        if (!r.ok || r.body.size() != kForecastDataBytes) {
            out_.forecastData = QStringLiteral("failed");
            giveUp(QStringLiteral("予想データ"));
            return false;
        }
        const ProgramFolder& f = *s_.folder;
        const QString tmp = f.AppFilePath(QStringLiteral("VDATA.TMP"));
        if (!WriteFileAtomic(tmp, r.body)) {
            out_.forecastData = QStringLiteral("failed");
            giveUp(QStringLiteral("予想データ"));
            return false;
        }
        dot();
        const QString installed = f.AppFilePath(QStringLiteral("VDATA.QVL"));
        const int downloaded = ForecastDataCheck(tmp, f);
        out_.forecastDataNumber = downloaded;
        out_.forecastData = QStringLiteral("kept");
        // The download replaces the installed file only when its ForecastDataCheck number is
        // higher. vdata.bak is removed first because QFile::rename does not overwrite an existing
        // file. If moving the old file aside fails, the download stays in VDATA.TMP and the
        // outcome stays "kept".
        if (ForecastDataCheck(installed, f) < downloaded) {
            const QString bak = f.AppFilePath(QStringLiteral("vdata.bak"));
            QFile::remove(bak);
            const bool hadOld = QFile::exists(installed);
            if (hadOld && !QFile::rename(installed, bak))
                return true;
            if (QFile::rename(tmp, installed))
                out_.forecastData = QStringLiteral("installed");
            else if (hadOld)
                QFile::rename(bak, installed); // put the old file back
        }
        return true;
    }

    const StadiumRefreshSetup& s_;
    StadiumRefreshOutcome out_;
};

} // namespace

StadiumRefreshOutcome RunStadiumRefresh(const StadiumRefreshSetup& setup)
{
    // Without a folder, nothing is checked or fetched, and the default outcome (not stale) is
    // returned.
    if (!setup.folder)
        return {};
    return Chain(setup).Run();
}
