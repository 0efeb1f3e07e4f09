/*
 * Keeps one origin per site, validated and normalised before it is stored, and moves the origins
 * and the two legacy switches to and from section "Web" of the settings store. Load starts from
 * the built-in origins, or from one origin for every site when the environment names a valid one.
 * It then lets each stored value replace its site's origin only if that value passes IsWebOrigin.
 */
#include "platform/websites.h"

#include "platform/settingkeys.h"
#include "platform/settingsstore.h"

#include <QUrl>

namespace {

const QString kSection = QStringLiteral("Web");

struct SiteInfo {
    const char* key;
    const char* origin;
};

// Indexed by int(WebSite), so the rows follow the enum's order.
constexpr SiteInfo kSites[kWebSiteCount] = {
    {"DataSite", "http://www1.mbrace.or.jp"},
    {"RaceInfoSite", "https://www.boatrace.jp"},
    {"RacerDataSite", "https://www.boatrace.jp"},
    {"MobileSite", "https://sp.boatrace.jp"},
    {"VotingSite", "https://ib.mbrace.or.jp"},
    {"HomePage", ""}, // the product has no home page: nothing is asked of it
};

QString normalised(const QString& origin)
{
    QString o = origin.trimmed();
    while (o.endsWith(QLatin1Char('/')))
        o.chop(1);
    return o;
}

} // namespace

bool IsWebOrigin(const QString& text)
{
    const QString o = normalised(text);
    if (o.isEmpty() || o.contains(QLatin1Char(' ')))
        return false;
    const QUrl url(o, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return false;
    return url.path().isEmpty() && !url.hasQuery() && !url.hasFragment() && url.userInfo().isEmpty();
}

WebSites::WebSites()
{
    for (int i = 0; i < kWebSiteCount; ++i)
        origins_[size_t(i)] = QString::fromLatin1(kSites[i].origin);
}

QString WebSites::Key(WebSite site)
{
    return QString::fromLatin1(kSites[int(site)].key);
}

QString WebSites::DefaultOrigin(WebSite site)
{
    return QString::fromLatin1(kSites[int(site)].origin);
}

bool WebSites::SetOrigin(WebSite site, const QString& origin)
{
    if (!IsWebOrigin(origin))
        return false;
    origins_[size_t(site)] = normalised(origin);
    return true;
}

WebSites WebSites::Load(const SettingsStore& settings)
{
    // QUORVEL_WEB_ORIGIN puts every site the settings do not name at one origin: the tests and
    // the screenshot scripts point it at the loopback address so that nothing they start reaches
    // the organizer's real sites.
    WebSites w = AllAt(qEnvironmentVariable("QUORVEL_WEB_ORIGIN"));
    for (int i = 0; i < kWebSiteCount; ++i) {
        const auto site = WebSite(i);
        // An absent or malformed value fails validation and leaves the origin already set. The
        // home page's empty default is refused the same way, so it stays empty unless the
        // environment origin filled it.
        w.SetOrigin(site, settings.GetString(kSection, Key(site)));
    }
    w.LegacyOdds = settings.GetBool(kSection, QStringLiteral("LegacyOdds"), false);
    w.LegacyComments = settings.Get(SettingKeys::LegacyComments);
    return w;
}

void WebSites::Save(SettingsStore& settings) const
{
    for (int i = 0; i < kWebSiteCount; ++i)
        settings.SetString(kSection, Key(WebSite(i)), origins_[size_t(i)]);
    settings.SetBool(kSection, QStringLiteral("LegacyOdds"), LegacyOdds);
    settings.Set(SettingKeys::LegacyComments, LegacyComments);
}

WebSites WebSites::AllAt(const QString& origin, bool* ok)
{
    WebSites w;
    // A rejected origin returns the constructor's built-in origins, with *ok set to false.
    const bool valid = IsWebOrigin(origin);
    if (ok)
        *ok = valid;
    if (valid) {
        for (int i = 0; i < kWebSiteCount; ++i)
            w.origins_[size_t(i)] = normalised(origin);
    }
    return w;
}
