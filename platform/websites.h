#pragma once
// The organizer's sites and the product's home page are settings, not code: section "Web" of the
// settings store holds the origin (scheme, host, optional port) of each; every address the
// program reaches is built from these origins.
#include <QString>
#include <array>

class SettingsStore;

enum class WebSite {
    Data,      // program and results archives, the old odds pages
    RaceInfo,  // before-race, odds, result and stadium pages; the top page
    RacerData, // fan handbook archives
    Mobile,    // race pages and racer photos of the mobile site
    Voting,    // internet voting
    Home,      // the product's home page (help page, forecast data file); empty by default
};
inline constexpr int kWebSiteCount = 6;

// True for "http://host", "https://host:8080" and the like: a scheme, a host, an optional port,
// nothing after it but an optional "/".
bool IsWebOrigin(const QString& text);

class WebSites {
public:
    WebSites(); // today's real addresses

    // Each origin and the odds source from section "Web"; a missing or malformed value keeps the
    // default.
    static WebSites Load(const SettingsStore& settings);
    void Save(SettingsStore& settings) const;
    // Every site at one origin (tests and the command line's --web-origin); empty when the
    // origin is not one.
    static WebSites AllAt(const QString& origin, bool* ok = nullptr);

    static QString Key(WebSite site);          // settings key
    static QString DefaultOrigin(WebSite site);

    QString Origin(WebSite site) const { return origins_[size_t(site)]; }
    // False (and nothing changed) when the text is not an origin.
    bool SetOrigin(WebSite site, const QString& origin);
    // Origin + path; the path starts with "/".
    QString Address(WebSite site, const QString& path) const { return Origin(site) + path; }

    // The odds come from the old single page of the data site instead of today's pages of the
    // race-information site (key "LegacyOdds", off by default).
    bool LegacyOdds = false;
    // The racers' comments and photos come from the old mobile race page (SettingKeys::LegacyComments).
    bool LegacyComments = false;

    // Empty when the home page origin is not set.
    QString HelpPageAddress() const
    {
        return Origin(WebSite::Home).isEmpty() ? QString() : Address(WebSite::Home, QStringLiteral("/quorvel/quorvel_winhelp.html"));
    }

private:
    std::array<QString, kWebSiteCount> origins_;
};
