#pragma once
// The racer windows: the day's racer list sorted by a click on any column ("出場選手一覧"),
// the program pages of every racing stadium ("ボートレース場別出場選手一覧") and the racer
// search ("検索"). Their decisions are in app/racerlists; the last two ask the main window to
// switch stadium through the callback they are given.
#include "app/racerlists.h"

#include <QDialog>
#include <QWidget>
#include <functional>

class QTreeWidget;
class QStackedWidget;
class QToolBar;
class QAction;
class QLineEdit;
class QPushButton;

using StadiumSwitch = std::function<void(int stadium)>;

class mdiSensyuList : public QWidget {
    Q_OBJECT
public:
    mdiSensyuList(const Engine& engine, QWidget* parent = nullptr);
    QTreeWidget* list() const { return list_; }
    void ColumnClick(int column);

private:
    void fill();
    SensyuList model_;
    QTreeWidget* list_ = nullptr;
};

class mdiBangumi : public QWidget {
    Q_OBJECT
public:
    mdiBangumi(const ProgramFolder& folder, UserInterface& ui, StadiumSwitch select, QWidget* parent = nullptr);
    int Shown() const { return pages_.shown; }
    void Show(int stadium);
    QAction* button(int stadium) const { return buttons_[stadium]; }
    QString pageText(int stadium) const;
    void Open(); // cmdOpen

Q_SIGNALS:
    void minimiseRequested();

private:
    BangumiPages pages_;
    StadiumSwitch select_;
    QWidget* tbKyoteijyo_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QAction* buttons_[25] = {};
};

class frmFind : public QDialog {
    Q_OBJECT
public:
    frmFind(const ProgramFolder& folder, UserInterface& ui, StadiumSwitch select, QWidget* parent = nullptr);
    QLineEdit* input() const { return txtStrings_; }
    QPushButton* findButton() const { return cmdFind_; }
    void Find(); // cmdFind

private:
    const ProgramFolder& folder_;
    UserInterface& ui_;
    StadiumSwitch select_;
    QLineEdit* txtStrings_ = nullptr;
    QPushButton* cmdFind_ = nullptr;
};
