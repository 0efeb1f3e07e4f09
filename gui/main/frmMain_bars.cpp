// The main window's menus, bars and status bar, and how the model's state is shown on them.
#include "gui/main/frmMain.h"
#include "gui/main/racenetwork.h"

#include "app/appcontext.h"
#include "gui/main/pictures.h"
#include "gui/windows/frmBacktest.h"
#include "common/format.h"
#include "common/kyotei.h"
#include "gui/platform/qtsurface.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QKeySequence>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Status panel widths in pixels (panel 1 takes what is left).
constexpr std::array<int, 7> kPanelWidths{0, 0, 150, 150, 90, 50, 40};
// The user index menu opens this far above the status bar (1560 twips).
constexpr int kUserSisuMenuLift = 104;

// Builds a font of the given point size and weight on the face that MapFontFace returns for an
// empty name; the race list, the stadium menu, the bar labels and the background hint all use it.
QFont GothicFont(int pointSize, bool bold = false)
{
    QFont f(MapFontFace(QString()));
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

// The meeting title: takes the room the bar has left and ends in "…" when that is too little,
// so that it never runs under the check box beside it (the tooltip holds the whole title).
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;
    // A fixed width of 120 keeps the label's base claim small, so the Expanding policy set in
    // buildNavigationBar gives it whatever room the bar has left; minimumSizeHint returns the same
    // size, so the layout can shrink it to 120 pixels but no further.
    QSize sizeHint() const override { return QSize(120, QLabel::sizeHint().height()); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect r = contentsRect();
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        // The text is cut to the contents rectangle's width on every paint: a title wider than the
        // rectangle loses its tail and ends in "…", and a title that fits is drawn whole, so a
        // resize of the window re-elides it.
        painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
    }
};

// A tooltip with the key of its command: "番組ファイルを開く (Ctrl+O)".
QString WithKey(const QString& tip, const QString& shortcut)
{
    // A command with no key keeps its bare tooltip, without empty parentheses.
    if (shortcut.isEmpty())
        return tip;
    // NativeText writes the key the way the platform shows it, so the tooltip matches what the
    // menu item displays.
    return tip + QStringLiteral(" (") + QKeySequence(shortcut).toString(QKeySequence::NativeText) + QLatin1Char(')');
}

// Draws the race list entries as they are: the item views' own text layout drops the leading
// blank of " 1", and the race numbers would no longer line up.
class RaceListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        // The text is taken out of the option before the style draws the item, so the style paints
        // only the background, the selection and the focus; the text is then drawn by hand with
        // its leading blanks kept.
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        painter->save();
        painter->setFont(opt.font);
        // The pen follows the item's state: the disabled colour group when the list is disabled,
        // and the highlighted text colour on the selected entry, as the style itself would choose.
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                                          opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // The 4-pixel inset on each side keeps the text off the item's edge; sizeHint adds those 8
        // pixels back.
        painter->drawText(opt.rect.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The hint grows by the 8 pixels of the horizontal inset and 6 pixels of height, so no
        // entry is clipped.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(8, 6);
    }
};

} // namespace

QAction* frmMain::stadiumItem(int code) const
{
    // The array has 25 slots and slot 0 is never filled, so stadium code n sits at index n; a code
    // outside 1..24 gives nullptr instead of reading past the array.
    return code >= 1 && code <= 24 ? mnuKyoteijyoCD_[code] : nullptr;
}

QToolButton* frmMain::stadiumButton(int code) const
{
    return code >= 1 && code <= 24 ? selectButtons_[code] : nullptr;
}

QAction* frmMain::userSisuItem(int index) const
{
    return index >= 0 && index <= 5 ? mnuUserSisuNo_[index] : nullptr;
}

QString frmMain::statusText(int panel) const
{
    // Before buildStatusBar has run, or for a panel outside 1..6, the text is empty.
    return panel >= 1 && panel <= 6 && panels_[panel] ? panels_[panel]->text() : QString();
}

void frmMain::buildMenus()
{
    // All top-level menus are created first, so the command loop below can find any command's menu
    // whatever order MainCommands lists them in.
    for (const MainMenuInfo& m : MainMenus()) {
        QMenu* menu = menuBar()->addMenu(m.caption);
        menu->setObjectName(m.name);
        menus_.insert(int(m.menu), menu);
    }
    for (const MainCommand& c : MainCommands()) {
        QMenu* menu = menus_.value(int(c.menu));
        if (c.separatorBefore) {
            QAction* sep = menu->addSeparator();
            // Only the separator before SensyuFileUpdate is kept, so that renderState can hide it
            // together with that command.
            if (c.id == Command::SensyuFileUpdate)
                sensyuUpdateSeparator_ = sep;
        }
        // The user index choice is a submenu rather than an action. Its menuAction goes into
        // actions_, so renderState enables and hides it like any command. Its six entries, 0..5,
        // start with entry 0 captioned kUserSisuNone and the rest blank, and renderState fills
        // them from userSisuItems.
        if (c.id == Command::UserSisuSelect) {
            mnuUserSisuSelect_ = menu->addMenu(c.caption);
            mnuUserSisuSelect_->setObjectName(c.name);
            actions_.insert(int(c.id), mnuUserSisuSelect_->menuAction());
            for (int i = 0; i <= 5; ++i) {
                QAction* a = mnuUserSisuSelect_->addAction(i == 0 ? kUserSisuNone : QString());
                a->setObjectName(QStringLiteral("mnuUserSisuNo%1").arg(i));
                a->setCheckable(true);
                // Each entry hands its own index to the model; the check marks are set back by
                // renderState, not by the click.
                connect(a, &QAction::triggered, this, [this, i] { model_.ChooseUserSisu(i); });
                mnuUserSisuNo_[i] = a;
            }
            continue;
        }
        QAction* a = menu->addAction(c.caption);
        a->setObjectName(c.name);
        if (!c.shortcut.isEmpty()) {
            a->setShortcut(QKeySequence(c.shortcut));
            // The keys work wherever the focus is in the frame, the race list and the race card
            // included (the race list would otherwise take PageUp/PageDown/Home/End itself).
            a->setShortcutContext(Qt::WindowShortcut);
        }
        // Only commands that do something carry a check mark the user can flip.
        a->setCheckable(c.id == Command::SinnyuFixation || c.id == Command::ToolBar || c.id == Command::StatusBar
                        || c.id == Command::SelectBar || c.id == Command::Records || c.id == Command::RecordByCourse
                        || c.id == Command::Odds);
        // actions_ is keyed by int(Command), which is what action(Command) looks up.
        actions_.insert(int(c.id), a);
    }

    // The back-test works on the user's archive, not on the loaded program: always available.
    if (QMenu* option = menus_.value(int(MainMenu::Option))) {
        option->addSeparator();
        QAction* a = option->addAction(QStringLiteral("成績検証(&K)..."));
        a->setObjectName(QStringLiteral("mnuBacktest"));
        connect(a, &QAction::triggered, this, [this] {
            // No pointer to the back-test window is kept: WA_DeleteOnClose destroys it when it is
            // closed. A new one opens on each trigger.
            auto* w = new frmBacktest(app_.folder.root(), app_.folder.AppFilePath(QStringLiteral("VDATA.QVL")), this);
            w->setAttribute(Qt::WA_DeleteOnClose);
            // The back-test window passes itself as owner, so the archive dialog opens over it
            // rather than over the main frame.
            w->SetArchiveFetch([this, w](const QString& folder, const QDate& from, const QDate& to) {
                return archiveFetchCommand(w, folder, from, to);
            });
            w->show();
        });
    }

    QMenu* select = menus_.value(int(MainMenu::Select));
    // Fixed pitch, so that "11#" stands under "01#".
    select->setFont(GothicFont(10));
    // A stadium whose program does not load says why.
    select->setToolTipsVisible(true);
    for (int code = 1; code <= 24; ++code) {
        // The caption here is only the initial one; renderState rewrites every item's text from
        // the model's state.
        QAction* a = select->addAction(model_.state.stadiums[code].caption);
        // The object name and the model's stadium index run from 0 while the array index is the
        // code: code 1 gives "mnuKyoteijyoCD0" and SelectStadium(0), and it lives at
        // mnuKyoteijyoCD_[1].
        a->setObjectName(QStringLiteral("mnuKyoteijyoCD%1").arg(code - 1));
        connect(a, &QAction::triggered, this, [this, code] { model_.SelectStadium(code - 1); });
        mnuKyoteijyoCD_[code] = a;
    }

    QMenu* windows = menus_.value(int(MainMenu::Windows));
    // The separator marks where the list of open windows begins; fillWindowsMenu rebuilds
    // everything below it each time the menu is about to open.
    windowListSeparator_ = windows->addSeparator();
    connect(windows, &QMenu::aboutToShow, this, &frmMain::fillWindowsMenu);
}

void frmMain::fillWindowsMenu()
{
    QMenu* windows = menus_.value(int(MainMenu::Windows));
    // The two arranging commands stay; the list of open windows follows them.
    const QList<QAction*> items = windows->actions();
    // Every action after the separator is taken out of the menu and deleted later, once control is
    // back in the event loop, so the previous opening's list does not pile up.
    const qsizetype first = items.indexOf(windowListSeparator_) + 1;
    for (qsizetype i = first; i < items.size(); ++i) {
        windows->removeAction(items[i]);
        items[i]->deleteLater();
    }
    const QList<QMdiSubWindow*> subs = mdiArea_->subWindowList();
    for (QMdiSubWindow* sub : subs) {
        // Child windows that are hidden stay in the MDI area's list, but they are not offered in
        // the menu.
        if (!sub->isVisible())
            continue;
        QAction* a = windows->addAction(sub->windowTitle());
        a->setCheckable(true);
        // The active child window carries the check mark.
        a->setChecked(sub == mdiArea_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sub] { mdiArea_->setActiveSubWindow(sub); });
    }
}

void frmMain::buildCommandBar()
{
    tbCommand_ = addToolBar(QStringLiteral("tbCommand"));
    tbCommand_->setObjectName(QStringLiteral("tbCommand"));
    tbCommand_->setIconSize(QSize(24, 24));
    tbCommand_->setMovable(false);
    // An empty key in CommandToolbarKeys stands for a separator in the bar.
    for (const QString& key : CommandToolbarKeys()) {
        if (key.isEmpty()) {
            tbCommand_->addSeparator();
            continue;
        }
        const MainCommand* c = FindToolbarCommand(key);
        // When no command matches the key, the key itself becomes the button's text and tooltip.
        QAction* a = tbCommand_->addAction(CommandIcon(key), c ? c->tooltip : key);
        a->setObjectName(key);
        a->setToolTip(c ? WithKey(c->tooltip, c->shortcut) : key);
        // Only the SinnyuFixation button can be checked; renderState sets its pressed state from
        // ToolButtonPressed.
        a->setCheckable(key == QLatin1String("SinnyuFixation"));
        toolButtons_.insert(key, a);
    }
}

void frmMain::buildNavigationBar()
{
    // The break puts the navigation bar on a row of its own beneath the command bar;
    // buildSelectBar does the same for the stadium bar.
    addToolBarBreak();
    tbToolbar_ = addToolBar(QStringLiteral("tbToolbar"));
    tbToolbar_->setObjectName(QStringLiteral("tbToolbar"));
    tbToolbar_->setMovable(false);

    lblKyoteijyo_ = new QLabel(tbToolbar_);
    lblKyoteijyo_->setObjectName(QStringLiteral("lblKyoteijyo"));
    lblKyoteijyo_->setFont(GothicFont(12, true));
    lblKyoteijyo_->setMinimumWidth(130);
    lblKyoteijyo_->setContentsMargins(6, 0, 10, 0);
    tbToolbar_->addWidget(lblKyoteijyo_);

    struct Nav {
        const char* key;
        QStyle::StandardPixmap icon;
        Command command; // the menu item of the same move, with its key
    };
    // The four moves are split around the race list: first and previous are placed before it, next
    // and last after it.
    const Nav navs[] = {{"min", QStyle::SP_MediaSkipBackward, Command::FirstRace},
                        {"down", QStyle::SP_MediaSeekBackward, Command::PreviousRace},
                        {"up", QStyle::SP_MediaSeekForward, Command::NextRace},
                        {"max", QStyle::SP_MediaSkipForward, Command::LastRace}};
    auto addNav = [this](const Nav& n) {
        const QString key = QString::fromLatin1(n.key);
        const MainCommand& c = CommandInfo(n.command);
        QString tip = c.caption;
        tip.remove(tip.indexOf(QLatin1Char('(')), tip.size()); // "次のレース(&N)" -> "次のレース"
        // The button's tooltip shows the menu command's caption and key, so the button and the
        // menu item show the same shortcut.
        QAction* a = tbToolbar_->addAction(style()->standardIcon(n.icon), WithKey(tip, c.shortcut));
        a->setObjectName(key);
        connect(a, &QAction::triggered, this, [this, key] { model_.Navigate(key); });
        navButtons_.insert(key, a);
    };
    addNav(navs[0]);
    addNav(navs[1]);

    cboRaceNo_ = new QComboBox(tbToolbar_);
    cboRaceNo_->setObjectName(QStringLiteral("cboRaceNo"));
    cboRaceNo_->setFont(GothicFont(11));
    // The drop-down is a window of its own and does not inherit the font; the entries line up
    // only in the fixed-pitch face.
    cboRaceNo_->view()->setFont(GothicFont(11));
    // The delegate is parented to the race list and is deleted with it.
    cboRaceNo_->setItemDelegate(new RaceListDelegate(cboRaceNo_));
    cboRaceNo_->setMinimumWidth(230);
    cboRaceNo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // activated is emitted only when the user picks an entry, not when renderState sets the index,
    // so the model hears only real choices; the 0-based row becomes race number row + 1.
    connect(cboRaceNo_, &QComboBox::activated, this, [this](int index) { model_.SelectRace(index + 1); });
    tbToolbar_->addWidget(cboRaceNo_);

    addNav(navs[2]);
    addNav(navs[3]);

    lblTotalDay_ = new QLabel(tbToolbar_);
    lblTotalDay_->setObjectName(QStringLiteral("lblTotalDay"));
    lblTotalDay_->setFont(GothicFont(11));
    lblTotalDay_->setContentsMargins(12, 0, 8, 0);
    tbToolbar_->addWidget(lblTotalDay_);

    lblDate_ = new QLabel(tbToolbar_);
    lblDate_->setObjectName(QStringLiteral("lblDate"));
    lblDate_->setFont(GothicFont(11));
    lblDate_->setContentsMargins(4, 0, 12, 0);
    tbToolbar_->addWidget(lblDate_);

    // The check box before the title: a long title then never pushes it off the bar.
    chkPreviousDay_ = new QCheckBox(QStringLiteral("前夜版"), tbToolbar_);
    chkPreviousDay_->setObjectName(QStringLiteral("chkPreviousDay"));
    chkPreviousDay_->setContentsMargins(0, 0, 12, 0);
    // toggled is also emitted when setChecked changes the box, which is why renderState blocks
    // this box's signals while it mirrors previousDay.
    connect(chkPreviousDay_, &QCheckBox::toggled, this, [this](bool on) { model_.SetPreviousDay(on); });
    tbToolbar_->addWidget(chkPreviousDay_);

    lblTitle_ = new ElidedLabel(tbToolbar_);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    lblTitle_->setFont(GothicFont(11, true));
    // Expanding lets the title take the room left at the end of the bar; ElidedLabel shortens it
    // when that room is too narrow.
    lblTitle_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    lblTitle_->setContentsMargins(12, 0, 8, 0);
    tbToolbar_->addWidget(lblTitle_);
}

void frmMain::buildSelectBar()
{
    addToolBarBreak();
    tbSelectBar_ = addToolBar(QStringLiteral("tbSelectBar"));
    tbSelectBar_->setObjectName(QStringLiteral("picSelect"));
    tbSelectBar_->setMovable(false);
    for (int code = 1; code <= 24; ++code) {
        auto* b = new QToolButton(tbSelectBar_);
        b->setObjectName(QStringLiteral("tbSelectBar%1").arg(code));
        b->setText(KyoteijyoName(code));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        // Each button starts disabled; renderState enables it as StadiumEnabled decides.
        b->setEnabled(false);
        // The bar button sends the same 0-based index as the stadium menu item, so both reach the
        // same model call.
        connect(b, &QToolButton::clicked, this, [this, code] { model_.SelectStadium(code - 1); });
        tbSelectBar_->addWidget(b);
        selectButtons_[code] = b;
    }
}

void frmMain::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    bar->setSizeGripEnabled(true);
    for (int i = 1; i <= 6; ++i) {
        auto* l = new QLabel(bar);
        l->setObjectName(QStringLiteral("sbStatusBarPanel%1").arg(i));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setContentsMargins(4, 0, 4, 0);
        if (i == 1) {
            // Panel 1 gets stretch factor 1 and fills the left side. Panels 2 to 6 are permanent
            // widgets on the right with the minimum widths of kPanelWidths, and panels 4 to 6 are
            // centred.
            bar->addWidget(l, 1);
        } else {
            l->setMinimumWidth(kPanelWidths[i]);
            if (i >= 4)
                l->setAlignment(Qt::AlignCenter);
            bar->addPermanentWidget(l);
        }
        panels_[i] = l;
    }
    // Panel 2 is watched so that a click on it opens the user index menu; eventFilter handles the
    // release.
    panels_[2]->installEventFilter(this);
    panels_[2]->setCursor(Qt::PointingHandCursor);

    // Panels 4 and 5 keep the date and time themselves.
    clock_ = new QTimer(this);
    auto tick = [this] {
        const QDateTime now = QDateTime::currentDateTime();
        // FormatDate and FormatTime take patterns written in their own notation ("mm" for the
        // month, "nn" for the minutes); the text is written on each tick.
        panels_[4]->setText(FormatDate(now.date(), QStringLiteral("yyyy/mm/dd")));
        panels_[5]->setText(FormatTime(now.time(), QStringLiteral("hh:nn")));
    };
    connect(clock_, &QTimer::timeout, this, tick);
    // Calling the tick once here fills the date and time at once, instead of one second after the
    // start.
    tick();
    // The timer fires every second, although the text shown only changes once a minute.
    clock_->start(1000);
}

// Panel 6: the online state, asked of the system every 2 seconds.
void frmMain::onlineTick()
{
    // The online state comes from the RaceNetwork on each call.
    const QString text = net_->isOnline() ? QStringLiteral("ｵﾝ") : QStringLiteral("ｵﾌ");
    // The panel is rewritten only when the state flips.
    if (panels_[6] && panels_[6]->text() != text)
        setStatusPanel(6, text);
    // While online, each tick also runs fanHandbookTick.
    if (text == QStringLiteral("ｵﾝ"))
        fanHandbookTick();
}

void frmMain::setStatusPanel(int panel, const QString& text)
{
    // A panel number outside 1..6, or a panel not yet built, is silently ignored.
    if (panel >= 1 && panel <= 6 && panels_[panel])
        panels_[panel]->setText(text);
}

void frmMain::popupUserSisuMenu()
{
    if (!mnuUserSisuSelect_ || !panels_[2])
        return;
    // The menu is placed at panel 2's left edge on the status bar's top line, then lifted
    // kUserSisuMenuLift pixels. With the status bar's top at global y 700, the menu opens at y
    // 596.
    const QPoint at = statusBar()->mapToGlobal(QPoint(panels_[2]->x(), 0)) - QPoint(0, kUserSisuMenuLift);
    mnuUserSisuSelect_->popup(at);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // The menu opens on the button's release, and the event is consumed, so the label sees no
    // release.
    if (watched == panels_[2] && event->type() == QEvent::MouseButtonRelease) {
        popupUserSisuMenu();
        return true;
    }
    // The empty background says how to start.
    if (mdiArea_ && watched == mdiArea_->viewport() && event->type() == QEvent::Paint) {
        QWidget* viewport = mdiArea_->viewport();
        QPainter painter(viewport);
        painter.fillRect(viewport->rect(), mdiArea_->background());
        const QString hint = model_.BackgroundHint();
        if (!hint.isEmpty()) {
            painter.setFont(GothicFont(12));
            painter.setPen(palette().color(QPalette::BrightText));
            painter.drawText(viewport->rect().adjusted(24, 24, -24, -24), Qt::AlignCenter | Qt::TextWordWrap, hint);
        }
        return true;
    }
    // A right click on the frame's background (not on a child window) pops up the file menu,
    // which stays usable while the menu bar is greyed.
    if (mdiArea_ && watched == mdiArea_->viewport() && event->type() == QEvent::ContextMenu) {
        auto* e = static_cast<QContextMenuEvent*>(event);
        // childAt finds nothing only on bare background; a right click on a child window falls
        // through to the default handling.
        if (!mdiArea_->viewport()->childAt(e->pos())) {
            if (QMenu* file = menus_.value(int(MainMenu::File)))
                file->popup(e->globalPos());
            return true;
        }
    }
    // Every other event goes on to the base class unchanged.
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::renderState()
{
    // rendering_ stops a nested call while a render is under way; the null race list means the
    // bars are not built yet, so calls made before then do nothing.
    if (rendering_ || !cboRaceNo_)
        return;
    rendering_ = true;
    const MainWindowState& st = model_.state;

    for (auto it = menus_.cbegin(); it != menus_.cend(); ++it)
        it.value()->menuAction()->setEnabled(model_.MenuEnabled(MainMenu(it.key())));
    for (const MainCommand& c : MainCommands()) {
        QAction* a = action(c.id);
        if (!a)
            continue;
        a->setEnabled(model_.CommandEnabled(c.id));
        a->setVisible(model_.CommandVisible(c.id));
        if (a->isCheckable()) {
            // Blocking the action's signals keeps the toggled signal of setChecked from reaching
            // any handler, so mirroring the model never feeds a command back into it.
            const QSignalBlocker block(a);
            a->setChecked(model_.CommandChecked(c.id));
        }
    }
    if (sensyuUpdateSeparator_)
        sensyuUpdateSeparator_->setVisible(model_.SensyuUpdateEnabled);
    for (auto it = toolButtons_.cbegin(); it != toolButtons_.cend(); ++it) {
        QAction* b = it.value();
        b->setEnabled(model_.ToolButtonEnabled(it.key()));
        b->setVisible(model_.ToolButtonVisible(it.key()));
        if (b->isCheckable()) {
            const QSignalBlocker block(b);
            b->setChecked(model_.ToolButtonPressed(it.key()));
        }
    }

    for (QAction* a : std::as_const(navButtons_))
        a->setEnabled(model_.NavigationEnabled());
    cboRaceNo_->setEnabled(model_.NavigationEnabled());

    for (int code = 1; code <= 24; ++code) {
        const auto& item = st.stadiums[code];
        const bool enabled = model_.StadiumEnabled(code);
        QAction* a = mnuKyoteijyoCD_[code];
        a->setText(item.caption);
        a->setEnabled(enabled);
        // The menu item shows its tooltip only when the state item is disabled, while the bar
        // button always shows it. Whether they are enabled comes from StadiumEnabled, not from
        // item.enabled.
        a->setToolTip(item.enabled ? QString() : item.tooltip);
        QToolButton* b = selectButtons_[code];
        b->setEnabled(enabled);
        b->setToolTip(item.tooltip);
        // The loaded stadium stands pressed in the bar; no other button keeps a frame.
        const QSignalBlocker block(b);
        // The button is checked only when its code equals currentStadium, so at most one button
        // stands pressed; signals are blocked so that no click handler fires.
        b->setChecked(code == st.currentStadium);
    }

    lblKyoteijyo_->setText(st.lblKyoteijyo);
    lblTitle_->setText(st.lblTitle);
    lblTitle_->setToolTip(st.lblTitle);
    lblTotalDay_->setText(st.lblTotalDay);
    lblDate_->setText(st.lblDate);
    {
        const QSignalBlocker block(cboRaceNo_);
        QStringList shown;
        for (int i = 0; i < cboRaceNo_->count(); ++i)
            shown << cboRaceNo_->itemText(i);
        // The list is rebuilt only when its entries differ from the state's, so an unchanged list
        // is not cleared on every render.
        if (shown != st.raceList) {
            cboRaceNo_->clear();
            cboRaceNo_->addItems(st.raceList);
        }
        // SelectedRaceNo is 1-based: race 5 selects row 4, and race 0 gives row -1, which leaves
        // the list with no current entry.
        cboRaceNo_->setCurrentIndex(model_.SelectedRaceNo() - 1);
    }
    {
        const QSignalBlocker block(chkPreviousDay_);
        chkPreviousDay_->setChecked(st.previousDay);
    }

    // The six user index entries are refreshed in the same order as mnuUserSisuNo_, including
    // their visibility and check marks.
    for (int i = 0; i <= 5; ++i) {
        const auto& item = st.userSisuItems[i];
        QAction* a = mnuUserSisuNo_[i];
        a->setText(item.caption);
        a->setEnabled(item.enabled);
        a->setVisible(item.visible);
        const QSignalBlocker block(a);
        a->setChecked(item.checked);
    }

    // update() schedules a repaint of the viewport, and eventFilter then draws the model's current
    // BackgroundHint.
    mdiArea_->viewport()->update(); // the background hint follows the state

    tbCommand_->setVisible(st.toolBarVisible);
    statusBar()->setVisible(st.statusBarVisible);
    tbSelectBar_->setVisible(st.selectBarVisible);
    // The racer file panel is rendered inside the guard, before rendering_ is cleared, so a state
    // change it causes does not start a second render.
    renderSensyuPanel();
    rendering_ = false;
}
