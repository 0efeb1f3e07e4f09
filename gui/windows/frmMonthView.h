#pragma once
// The date picker of the download for a chosen date: a month calendar with today selected. A
// click on a day more than one day after today does nothing; any other day closes the window
// with that day chosen. Esc closes it without a choice.
#include <QDate>
#include <QDialog>

class QCalendarWidget;

class frmMonthView : public QDialog {
    Q_OBJECT
public:
    explicit frmMonthView(const QDate& today, QWidget* parent = nullptr);

    // The chosen day; invalid when the window was closed without one.
    QDate Chosen() const { return chosen_; }
    QCalendarWidget* calendar() const { return calendar_; }

    // What a click on `day` does (tests click through this as the calendar does).
    void DayClicked(const QDate& day);

private:
    QDate today_;
    QDate chosen_;
    QCalendarWidget* calendar_ = nullptr;
};
