/*
 * Gives the voting site's addresses from the stored site settings and prepares the automatic
 * login. ShouldFillLogin decides from the page body whether to act. LoginScript builds the script
 * that fills the fields and presses the button. PageWait paces the waiting and reloading.
 */
#include "app/votinglogin.h"

#include "platform/settingsstore.h"
#include "platform/websites.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// A JavaScript string literal of any text (quotes, backslashes and line ends escaped).
QString JsString(const QString& text)
{
    // A one-element JSON array with its brackets cut leaves an escaped literal: a"b becomes
    // ["a\"b"], then "a\"b".
    QString json = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    return json.mid(1, json.size() - 2);
}

} // namespace

QString VotingSiteOrigin(const SettingsStore& settings)
{
    return WebSites::Load(settings).Origin(WebSite::Voting);
}

QString VotingTopPage(const SettingsStore& settings)
{
    return VotingSiteOrigin(settings) + QLatin1Char('/');
}

bool ShouldFillLogin(const Credentials& c, const QString& bodyHtml)
{
    // AnsyoNo is not checked here.
    return !c.InternetUserId.isEmpty() && !c.InternetPassword.isEmpty() && !bodyHtml.isEmpty()
        && bodyHtml.contains(QStringLiteral("インターネット投票"));
}

QString LoginScript(const Credentials& c)
{
    return QStringLiteral("(function() {\n"
                          "  var set = function(name, value) {\n"
                          "    var e = document.getElementsByName(name)[0];\n"
                          "    if (!e) return false;\n"
                          "    e.value = value;\n"
                          "    return true;\n"
                          "  };\n"
                          "  if (!set('memberNo', %1) || !set('pin', %2) || !set('authPassword', %3))\n"
                          "    return 'no field';\n"
                          "  var inputs = document.getElementsByTagName('input');\n"
                          "  for (var i = 0; i < inputs.length; ++i) {\n"
                          "    if (inputs[i].outerHTML.indexOf(%4) >= 0) {\n"
                          "      inputs[i].click();\n"
                          "      return 'clicked';\n"
                          "    }\n"
                          "  }\n"
                          "  return 'no button';\n"
                          "})()")
        .arg(JsString(c.InternetUserId), JsString(c.AnsyoNo), JsString(c.InternetPassword),
             JsString(QStringLiteral("ログインする")));
}

PageWait::Step PageWait::Tick(qint64 nowMs)
{
    // The overall limit wins over a due reload. With start 0, a limit of 30000, reloads every 5000
    // and a deadline of 5000, a tick at 6000 reloads and moves the deadline to 11000.
    if (nowMs - start_ >= limitMs_)
        return Step::GiveUp;
    if (nowMs > deadline_) {
        deadline_ = nowMs + reloadMs_;
        ++reloads_;
        return Step::Reload;
    }
    return Step::Wait;
}
