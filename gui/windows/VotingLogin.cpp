/*
 * Builds the internet-voting browser window and drives the login as a chain of asynchronous steps.
 * VotingLogin loads the top page, waits with a WaitForPage, reads the page's HTML, asks
 * ShouldFillLogin whether to log in, runs LoginScript, and waits again for the page after the
 * click. WaitForPage polls on a timer, tracks the window's busy flag and asks the page for its
 * ready state, then deletes itself and calls its callback once. Every branch ends by showing the
 * window, and each step checks a QPointer because the user can close the window, which deletes it,
 * at any time.
 */
#include "gui/windows/VotingLogin.h"

#include "common/product.h"

#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

frmVotingBrowser::frmVotingBrowser(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The window deletes itself on close, so anything holding it across an asynchronous step must
    // use a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("インターネット投票"));
    // A profile without a storage name is off the record: no cookies, cache or pages on disk.
    profile_ = new QWebEngineProfile(this);
    view_ = new QWebEngineView(this);
    // The page is a child of the view, so deleting the view also deletes the page.
    view_->setPage(new QWebEnginePage(profile_, view_));
    // busy_ is true from loadStarted until loadFinished; WaitForPage reads it to tell whether a
    // load is under way.
    connect(view_, &QWebEngineView::loadStarted, this, [this] { busy_ = true; });
    connect(view_, &QWebEngineView::loadFinished, this, [this] { busy_ = false; });
    connect(view_, &QWebEngineView::titleChanged, this, [this](const QString& title) {
        setWindowTitle(title.isEmpty() ? QStringLiteral("インターネット投票") : title);
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    resize(1000, 760);
}

frmVotingBrowser::~frmVotingBrowser()
{
    // The page must go before its profile.
    delete view_;
    view_ = nullptr;
}

QWebEnginePage* frmVotingBrowser::page() const
{
    return view_ ? view_->page() : nullptr;
}

// ---- waiting for a page ----

WaitForPage::WaitForPage(frmVotingBrowser* browser, Timing timing, bool expectNavigation,
                         std::function<void(bool)> done)
    : QObject(browser), browser_(browser), timing_(timing), wait_(0, timing.reloadMs, timing.limitMs),
      navigationSeen_(!expectNavigation), done_(std::move(done))
{
    clock_.start();
    // Only matters with expectNavigation; otherwise navigationSeen_ already starts true.
    connect(browser->view(), &QWebEngineView::loadStarted, this, [this] { navigationSeen_ = true; });
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &WaitForPage::poll);
    timer_->start(timing_.pollMs);
}

void WaitForPage::poll()
{
    if (finished_)
        return;
    // browser_ is a QPointer, so this catches a window that was closed while waiting.
    if (!browser_ || !browser_->page()) {
        finish(false);
        return;
    }
    // Asks PageWait what the elapsed time calls for: a reload at each reload period, giving up at
    // the limit, or waiting.
    auto notYet = [this] {
        switch (wait_.Tick(clock_.elapsed())) {
        case PageWait::Step::Reload:
            browser_->page()->triggerAction(QWebEnginePage::Reload);
            break;
        case PageWait::Step::GiveUp:
            finish(false);
            break;
        case PageWait::Step::Wait:
            break;
        }
    };
    // Not ready yet while a load runs, while a ready-state query is still unanswered, or, when a
    // navigation is expected and none has started, during the first second.
    if (browser_->busy() || asking_ || (!navigationSeen_ && clock_.elapsed() < 1000)) {
        notYet();
        return;
    }
    asking_ = true;
    // The script's reply can arrive after finish() has queued this object's deletion, so the
    // callback checks a guarded pointer before touching members.
    QPointer<WaitForPage> self(this);
    browser_->page()->runJavaScript(QStringLiteral("document.readyState"), [self, notYet](const QVariant& state) {
        if (!self || self->finished_)
            return;
        self->asking_ = false;
        // busy() is checked again because a load may have started between the query and its reply.
        if (state.toString() == QLatin1String("complete") && self->browser_ && !self->browser_->busy())
            self->finish(true);
        else
            notYet();
    });
}

void WaitForPage::finish(bool completed)
{
    if (finished_)
        return;
    finished_ = true;
    timer_->stop();
    // done_ is moved out before the call, so the callback runs once even if it starts a new
    // WaitForPage.
    auto done = std::move(done_);
    deleteLater();
    if (done)
        done(completed);
}

// ---- the command ----

namespace {

void ShowBrowser(const QPointer<frmVotingBrowser>& browser)
{
    if (browser) {
        browser->show();
        browser->raise();
        browser->activateWindow();
    }
}

} // namespace

frmVotingBrowser* VotingLogin(const Credentials& credentials, const QString& topPage, QWidget* owner,
                              WaitForPage::Timing timing)
{
    // The window is created hidden; it is shown only when the chain ends, either way.
    auto* browser = new frmVotingBrowser(owner);
    QPointer<frmVotingBrowser> guard(browser);
    browser->view()->setUrl(QUrl(topPage));
    new WaitForPage(browser, timing, false, [guard, credentials, timing](bool completed) {
        if (!guard || !completed) {
            ShowBrowser(guard);
            return;
        }
        guard->page()->runJavaScript(
            QStringLiteral("document.body ? document.body.innerHTML : ''"),
            [guard, credentials, timing](const QVariant& body) {
                // A vanished window or a page that should not be filled ends the chain with the
                // window shown as it is.
                if (!guard || !ShouldFillLogin(credentials, body.toString())) {
                    ShowBrowser(guard);
                    return;
                }
                guard->page()->runJavaScript(LoginScript(credentials), [guard, timing](const QVariant& outcome) {
                    if (!guard || outcome.toString() != QLatin1String("clicked")) {
                        ShowBrowser(guard);
                        return;
                    }
                    // The second wait's result is ignored: the window is shown whether the page
                    // completed or the limit ran out.
                    new WaitForPage(guard, timing, true, [guard](bool) { ShowBrowser(guard); });
                });
            });
    });
    return browser;
}
