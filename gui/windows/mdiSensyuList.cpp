/*
 * Builds three racer windows that only lay out widgets and forward clicks, while the SensyuList,
 * BangumiPages and FindRacer calls decide what to show. The racer list takes its rows from a
 * SensyuList model and rebuilds every item after each header click. The program viewer puts 24
 * checkable stadium buttons over a stack of 24 read-only text pages, one per stadium code. The
 * search dialog passes the typed text to FindRacer. The viewer and the dialog both hand the chosen
 * stadium to the StadiumSwitch callback they were given.
 */
#include "gui/windows/mdiSensyuList.h"

#include "common/kyotei.h"
#include "engine/engine.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QGridLayout>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Monospaced, so the list's columns and the program pages' fixed-width text line up; the style
// hint lets Qt pick another monospaced family when the named one is not installed.
QFont fixedFont(int points)
{
    QFont f(QStringLiteral("Noto Sans Mono CJK JP"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(points);
    return f;
}

} // namespace

mdiSensyuList::mdiSensyuList(const Engine& engine, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(SensyuList::kCaption);
    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setSortingEnabled(false); // the list sorts itself on a click, with its own rules
    list_->setHeaderLabels(SensyuList::Titles());
    list_->setFont(fixedFont(10));
    // Sorting in the widget is off, so the header must stay clickable or ColumnClick would never
    // be reached.
    list_->header()->setSectionsClickable(true);
    list_->header()->setStretchLastSection(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(list_->header(), &QHeaderView::sectionClicked, this, &mdiSensyuList::ColumnClick);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    // The model must be loaded before fill, and columns are sized only after fill so their widths
    // fit the loaded text.
    model_.Load(engine);
    fill();
    for (int c = 0; c < list_->columnCount(); ++c)
        list_->resizeColumnToContents(c);
    // 10400 x 7300 twips.
    resize(10400 / 15, 7300 / 15);
}

void mdiSensyuList::ColumnClick(int column)
{
    // The model picks the new order from the column and its own rules; fill then rebuilds the
    // whole list from Rows().
    model_.ColumnClick(column);
    fill();
}

void mdiSensyuList::fill()
{
    // clear deletes the old items, so no QTreeWidgetItem pointer survives a refill.
    list_->clear();
    // These are positions in each row list from Rows() and in the headings from Titles(); they
    // must move with any change to the model's column order.
    static const QList<int> numeric{0, 1, 5, 6, 7, 8, 9, 10};
    for (const QStringList& row : model_.Rows()) {
        auto* item = new QTreeWidgetItem(row);
        for (int c : numeric)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        list_->addTopLevelItem(item);
    }
}

mdiBangumi::mdiBangumi(const ProgramFolder& folder, UserInterface& ui, StadiumSwitch select, QWidget* parent)
    : QWidget(parent), select_(std::move(select))
{
    setWindowTitle(BangumiPages::kCaption);
    // Two rows of twelve stadiums: one row of 24 would be wider than the main window.
    tbKyoteijyo_ = new QWidget(this);
    tbKyoteijyo_->setObjectName(QStringLiteral("tbKyoteijyo"));
    auto* grid = new QGridLayout(tbKyoteijyo_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    stack_ = new QStackedWidget(this);
    auto* group = new QActionGroup(this);
    // Built before the loop because each button's enabled state and each page's text are read from
    // it by stadium code, 1 to 24, with slot 0 unused.
    pages_ = BuildBangumiPages(folder, ui);
    for (int code = 1; code <= 24; ++code) {
        auto* a = new QAction(KyoteijyoName(code), this);
        auto* b = new QToolButton(tbKyoteijyo_);
        b->setDefaultAction(a);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Code 1 goes to row 0, column 0, code 12 to row 0, column 11, and code 13 to row 1,
        // column 0.
        grid->addWidget(b, (code - 1) / 12, (code - 1) % 12);
        a->setCheckable(true);
        // A stadium without a page gets a disabled button and cannot be picked from the bar.
        a->setEnabled(pages_.enabled[size_t(code)]);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, code] { Show(code); });
        // buttons_ has 25 slots so the stadium code indexes it directly; slot 0 stays null.
        buttons_[code] = a;
        auto* text = new QPlainTextEdit(stack_);
        // Pages are added in code order, so stack index code - 1 is that stadium's page; the
        // object names run from txtBangumi0 to txtBangumi23.
        text->setObjectName(QStringLiteral("txtBangumi%1").arg(code - 1));
        text->setReadOnly(true);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        text->setFont(fixedFont(10));
        text->setTabStopDistance(QFontMetricsF(text->font()).horizontalAdvance(QLatin1Char(' ')) * 8);
        text->setPlainText(pages_.page[size_t(code)]);
        stack_->addWidget(text);
    }
    auto* cmdOpen = new QPushButton(QStringLiteral("開く(&O)"), this);
    auto* cmdClose = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    connect(cmdOpen, &QPushButton::clicked, this, &mdiBangumi::Open);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOpen);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tbKyoteijyo_);
    layout->addWidget(stack_, 1);
    layout->addLayout(buttons);
    // A nonzero shown code from the page builder is selected at once; 0 leaves no page chosen.
    if (pages_.shown)
        Show(pages_.shown);
    resize(900, 640);
}

void mdiBangumi::Show(int stadium)
{
    // Codes outside 1..24 would index past the stack and the button array, so they are ignored.
    if (stadium < 1 || stadium > 24)
        return;
    stack_->setCurrentIndex(stadium - 1);
    // Checking one action in the exclusive group unchecks the others; setChecked emits toggled but
    // not triggered, so Show is not re-entered.
    buttons_[stadium]->setChecked(true);
    pages_.shown = stadium;
}

QString mdiBangumi::pageText(int stadium) const { return pages_.page[size_t(stadium)]; }

void mdiBangumi::Open()
{
    // With no stadium shown there is nothing to open, so neither the signal nor the callback
    // fires.
    if (!pages_.shown)
        return;
    Q_EMIT minimiseRequested();
    if (select_)
        select_(pages_.shown);
}

frmFind::frmFind(const ProgramFolder& folder, UserInterface& ui, StadiumSwitch select, QWidget* parent)
    : QDialog(parent), folder_(folder), ui_(ui), select_(std::move(select))
{
    setWindowTitle(QStringLiteral("検索"));
    auto* label = new QLabel(QStringLiteral("登録番号（選手カナ氏名）："), this);
    txtStrings_ = new QLineEdit(this);
    txtStrings_->setObjectName(QStringLiteral("txtStrings"));
    cmdFind_ = new QPushButton(QStringLiteral("検索"), this);
    cmdFind_->setDefault(true);
    // Starts disabled; the textChanged handler enables it only while the trimmed text is not
    // empty.
    cmdFind_->setEnabled(false);
    auto* cmdClose = new QPushButton(QStringLiteral("閉じる"), this);
    connect(txtStrings_, &QLineEdit::textChanged, this,
            [this](const QString& t) { cmdFind_->setEnabled(!t.trimmed().isEmpty()); });
    connect(cmdFind_, &QPushButton::clicked, this, &frmFind::Find);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(txtStrings_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdFind_);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    // With the input disabled its text never changes, so the Find button also stays disabled.
    if (!FindAvailable(folder_, ui_))
        txtStrings_->setEnabled(false);
    adjustSize();
    // Centred, its top at a quarter of the free screen height.
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        // On a free area 1920 by 1040 at the origin, a 400 by 100 dialog lands at x 760 and y 235.
        move(free.left() + (free.width() - width()) / 2, free.top() + (free.height() - height()) / 4);
    }
}

void frmFind::Find()
{
    // Guards direct calls, which bypass the button's disabled state.
    if (txtStrings_->text().trimmed().isEmpty())
        return;
    // A nonzero result is the stadium holding the racer; 0 means no match.
    const int stadium = FindRacer(folder_, ui_, txtStrings_->text());
    if (stadium) {
        // The dialog is accepted before the callback runs, so it is already finished when the main
        // window switches stadium.
        accept();
        if (select_)
            select_(stadium);
        return;
    }
    // On a miss the text is selected, so the next typing replaces it.
    txtStrings_->selectAll();
    txtStrings_->setFocus();
}
