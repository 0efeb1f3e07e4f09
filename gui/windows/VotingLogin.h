#pragma once
// The internet-voting login: a browser window of the program on the voting site's top page,
// with the stored credentials typed into the login form and its login button pressed. The
// browser keeps nothing on disk (an off-the-record profile). Nothing is ever reported: when a
// step fails the window is simply shown as it is. The decisions live in app/votinglogin.h.
#include "app/votinglogin.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QTimer;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

// A top-level browser window; it deletes itself when closed.
class frmVotingBrowser : public QWidget {
    Q_OBJECT
public:
    explicit frmVotingBrowser(QWidget* parent = nullptr);
    ~frmVotingBrowser() override;

    QWebEngineView* view() const { return view_; }
    QWebEnginePage* page() const;
    // Is a page being loaded (the browser's busy flag)?
    bool busy() const { return busy_; }

private:
    QWebEngineProfile* profile_ = nullptr;
    QWebEngineView* view_ = nullptr;
    bool busy_ = false;
};

// Waits until the browser's page has completed ("complete" ready state and no load under way),
// reloading it when it has not after each reload period, and ends after the overall limit.
// `done` gets true for a completed page, false after the limit (or when the browser went away).
class WaitForPage : public QObject {
    Q_OBJECT
public:
    struct Timing {
        int reloadMs = 20000;
        int limitMs = 120000;
        int pollMs = 50;
    };
    // With `expectNavigation`, a page counts as completed only after a new load has started
    // (the click that submits a form navigates a moment later) or a second has passed.
    WaitForPage(frmVotingBrowser* browser, Timing timing, bool expectNavigation, std::function<void(bool)> done);

private:
    void poll();
    void finish(bool completed);

    QPointer<frmVotingBrowser> browser_;
    Timing timing_;
    QElapsedTimer clock_;
    PageWait wait_;
    bool navigationSeen_;
    bool asking_ = false;
    bool finished_ = false;
    QTimer* timer_ = nullptr;
    std::function<void(bool)> done_;
};

// The command: opens the browser on `topPage`, logs in when the credentials allow it and shows
// the window. Returns the window (it stays open for the user and deletes itself when closed, or
// with `owner`, the main window).
frmVotingBrowser* VotingLogin(const Credentials& credentials, const QString& topPage, QWidget* owner = nullptr,
                              WaitForPage::Timing timing = {});
