#pragma once
// The internet-voting login without a browser: whether to fill in the form, the script that
// fills it and presses the login button, and the waiting rules for a page.
#include "app/credentials.h"

#include <QString>

class SettingsStore;

// The voting site's origin ("https://host"), from section "Web" key "VotingSite" when it holds
// one, else today's address.
QString VotingSiteOrigin(const SettingsStore& settings);
// Its top page, where the login form is.
QString VotingTopPage(const SettingsStore& settings);

// The form is filled in only with a subscriber number and an authentication number (the PIN
// may be empty) on a page whose body says "インターネット投票" (not a maintenance page).
bool ShouldFillLogin(const Credentials& credentials, const QString& bodyHtml);

// JavaScript for the page: sets "memberNo", "pin" and "authPassword" (the first element of each
// name) and clicks the first "input" whose outer HTML holds "ログインする". Its value is
// "clicked", "no button" or "no field". The credentials are embedded as JSON strings.
QString LoginScript(const Credentials& credentials);

// The wait for a page: a page not complete 20 seconds after the navigation (or the last
// reload) is reloaded; after the overall limit the window is shown as it is.
class PageWait {
public:
    enum class Step { Wait, Reload, GiveUp };
    explicit PageWait(qint64 startMs, qint64 reloadMs = 20000, qint64 limitMs = 120000)
        : start_(startMs), deadline_(startMs + reloadMs), reloadMs_(reloadMs), limitMs_(limitMs) {}
    // What to do at `nowMs` while the page is not complete.
    Step Tick(qint64 nowMs);
    int reloads() const { return reloads_; }

private:
    qint64 start_, deadline_, reloadMs_, limitMs_;
    int reloads_ = 0;
};
