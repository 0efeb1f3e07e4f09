/*
 * Lets the user pick a day on a Japanese-locale month calendar whose last selectable date is
 * tomorrow. Both click and activation go to DayClicked, which accepts the dialog only when
 * DownloadDaysFor gives a valid program date for that day; the day is kept in chosen_ for
 * Chosen().
 */
#include "gui/windows/frmMonthView.h"

#include "app/download.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

frmMonthView::frmMonthView(const QDate& today, QWidget* parent) : QDialog(parent), today_(today)
{
    setObjectName(QStringLiteral("frmMonthView"));
    setWindowTitle(QStringLiteral("日付を指定して番組ファイルをダウンロード"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("MonthView1"));
    calendar_->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    calendar_->setFirstDayOfWeek(Qt::Sunday);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setSelectedDate(today);
    // Days beyond tomorrow have no program yet; showing them greyed says so before a click.
    calendar_->setMaximumDate(today.addDays(1));
    connect(calendar_, &QCalendarWidget::clicked, this, &frmMonthView::DayClicked);
    connect(calendar_, &QCalendarWidget::activated, this, &frmMonthView::DayClicked);

    auto* hint = new QLabel(QStringLiteral("ダウンロードする番組の日付をクリックしてください。"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(calendar_);
}

void frmMonthView::DayClicked(const QDate& day)
{
    // A day without a valid program date is ignored: the dialog stays open and chosen_ keeps its
    // previous value.
    if (!DownloadDaysFor(day, today_).program.isValid())
        return;
    chosen_ = day;
    accept();
}
