// Screenshots of the records, list and search windows and the day report on a real day with
// many stadiums (1 January 2024, program and results as published), when QUORVEL_SCREENSHOT
// names a file. Each picture gets the stadium code and the window in its name.
#include "gui/windows/frmPrint.h"
#include "gui/windows/mdiRecordWindow.h"
#include "gui/windows/mdiSensyuList.h"
#include "mainwindow_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// Builds a day folder from real program and result files, points the settings at it and starts the
// main window on it.
class RealDayTest : public MainWindowTest {
protected:
    void OpenDay()
    {
        const QDir day(demo.path());
        day.mkdir(QStringLiteral("day"));
        // Each file is copied under "day/" without its first path segment, so
        // "program/B240101.TXT" becomes "day/B240101.TXT".
        for (const char* name : {"program/B240101.TXT", "results/K240101.TXT"})
            QFile::copy(RealData(QString::fromLatin1(name)),
                        demo.file(QStringLiteral("day/") + QString::fromLatin1(name).section(QLatin1Char('/'), 1)));
        settings.SetString(QStringLiteral("Path"), QStringLiteral("BangumiFile"), demo.file(QStringLiteral("day")));
        settings.SetInt(QStringLiteral("Startup"), QStringLiteral("FormSize"), 1);
        settings.SetInt(QStringLiteral("Startup"), QStringLiteral("Width"), 1600 * 15);
        settings.SetInt(QStringLiteral("Startup"), QStringLiteral("Height"), 900 * 15);
        CreateAndLoad(QDate(2024, 1, 1));
        window->resize(1600, 900);
        // The program file is opened explicitly after the window is created and loaded.
        window->OpenProgramFile(demo.file(QStringLiteral("day/B240101.TXT")));
        QApplication::processEvents();
    }
    QString shot(const QString& suffix) const
    {
        // Inserts the suffix before ".png": "out.png" with "-05-main" gives "out-05-main.png".
        return QString(target).replace(QStringLiteral(".png"), suffix + QStringLiteral(".png"));
    }

    // Read once per test, and the test skips when it is empty.
    QString target = qEnvironmentVariable("QUORVEL_SCREENSHOT");
};

} // namespace

TEST_F(RealDayTest, Screenshots)
{
    if (target.isEmpty())
        GTEST_SKIP() << "QUORVEL_SCREENSHOT not set";
    OpenDay();
    QList<int> racing;
    // Only codes whose stadium item exists and is enabled are collected.
    for (int code = 1; code <= 24; ++code)
        if (window->stadiumItem(code) && window->stadiumItem(code)->isEnabled())
            racing << code;
    // At least two are needed so the first and last stadium differ.
    ASSERT_GE(racing.size(), 2);
    // The first and the last stadium of the day.
    for (int code : {racing.first(), racing.last()}) {
        // The tag is zero-padded to two digits, so code 5 gives "-05".
        const QString tag = QStringLiteral("-%1").arg(code, 2, 10, QLatin1Char('0'));
        // SelectStadium takes a zero-based index, hence code - 1.
        ASSERT_TRUE(window->SelectStadium(code - 1));
        window->model().SelectRace(12);
        window->action(QStringLiteral("mnuRecords"))->trigger();
        window->action(QStringLiteral("mnuRecordByCourse"))->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().save(shot(tag + QStringLiteral("-main"))));
        ASSERT_NE(window->recordWindow(), nullptr);
        EXPECT_TRUE(window->recordWindow()->grab().save(shot(tag + QStringLiteral("-records"))));
        EXPECT_TRUE(window->recordByCourseWindow()->grab().save(shot(tag + QStringLiteral("-bycourse"))));
        // Triggering the same actions again closes the two record windows, so the next stadium
        // opens them afresh.
        window->action(QStringLiteral("mnuRecords"))->trigger();
        window->action(QStringLiteral("mnuRecordByCourse"))->trigger();

        window->action(QStringLiteral("mnuSensyuList"))->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(window->subWindowOf(window->sensyuListWindow())->grab().save(shot(tag + QStringLiteral("-sensyulist"))));
        window->subWindowOf(window->sensyuListWindow())->close();

        // The lambda captures tag by reference, which holds because the trigger below runs it
        // within the same iteration.
        window->runDialog = [&](QDialog& d) {
            auto& print = static_cast<frmPrint&>(d);
            print.show();
            // Each tab of the report is made current and painted before it is grabbed, giving
            // "-print1", "-print2" and so on.
            for (int k = 0; k < print.pages()->count(); ++k) {
                print.pages()->setCurrentIndex(k);
                QApplication::processEvents();
                print.grab().save(shot(tag + QStringLiteral("-print%1").arg(k + 1)));
            }
            // shot yields a ".png" name, which is turned into the PDF file name.
            print.SavePdf(shot(tag + QStringLiteral("-print")).replace(QStringLiteral(".png"), QStringLiteral(".pdf")));
        };
        window->action(QStringLiteral("mnuPrint"))->trigger();
    }

    window->action(QStringLiteral("mnuSensyuListInKyoteijyo"))->trigger();
    QApplication::processEvents();
    auto* pages = qobject_cast<mdiBangumi*>(window->bangumiWindow());
    ASSERT_TRUE(pages);
    EXPECT_TRUE(window->subWindowOf(pages)->grab().save(shot(QStringLiteral("-bangumi"))));
    window->subWindowOf(pages)->close();

    window->runDialog = [&](QDialog& d) {
        auto& find = static_cast<frmFind&>(d);
        // The search text is given in half-width katakana.
        find.input()->setText(QStringLiteral("ﾀｹﾄﾞﾐ"));
        find.show();
        QApplication::processEvents();
        find.grab().save(shot(QStringLiteral("-find")));
    };
    window->action(QStringLiteral("mnuFind"))->trigger();
}
