// The day report through "印刷(&P)" on the demo day: the five pages, the race selection
// restored afterwards, the text file in code page 932 and the PDF.
#include "gui/windows/frmPrint.h"
#include "common/cp932.h"
#include "mainwindow_fixture.h"

#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTabWidget>

TEST_F(MainWindowTest, PrintBuildsTheFivePagesAndSavesTextAndPdf)
{
    LoadDemoStadium();
    window->resize(1600, 900);
    window->model().SelectRace(4);
    bool ran = false;
    QTemporaryDir out;
    window->runDialog = [&](QDialog& d) {
        auto& print = static_cast<frmPrint&>(d);
        ran = true;
        // Built with the report flag on, then everything restored before the dialog shows.
        EXPECT_FALSE(app->engine.st.ReportInProgress);
        EXPECT_EQ(window->model().SelectedRaceNo(), 4);
        EXPECT_TRUE(window->raceList()->isVisible());
        ASSERT_EQ(print.pages()->count(), 5);
        EXPECT_EQ(print.pages()->tabText(4), QStringLiteral("推奨舟券"));
        EXPECT_TRUE(print.page(0)->toPlainText().startsWith(QStringLiteral("大村競艇場 - ")));
        EXPECT_TRUE(print.page(3)->toPlainText().contains(QStringLiteral("１２Ｒ")));
        const QString target = qEnvironmentVariable("QUORVEL_SCREENSHOT");
        if (!target.isEmpty()) {
            print.show();
            QApplication::processEvents();
            print.grab().save(QString(target).replace(QStringLiteral(".png"), QStringLiteral("-print.png")));
        }

        ASSERT_TRUE(print.SaveCommand());
        EXPECT_EQ(ui.shown.last().text, QStringLiteral("終了しました。"));
        const QString saved = app->folder.AppFilePath(QStringLiteral("Print")) + QLatin1Char('/') + app->engine.Bangumi.Title()
                              + QStringLiteral(".TXT");
        const QByteArray bytes = ReadAll(saved);
        const QString text = Cp932ToText(bytes);
        EXPECT_TRUE(text.startsWith(QStringLiteral("大村競艇場 - ")));
        // Twelve race blocks and twelve summary entries, each closed by its rule.
        EXPECT_EQ(text.count(QString(51, QChar(0x2500)) + QStringLiteral("\r\n")), 24);
        EXPECT_TRUE(Cp932ToText(bytes).contains(QStringLiteral("★推奨舟券：")));

        const QString pdf = out.filePath(QStringLiteral("day.pdf"));
        ASSERT_TRUE(print.SavePdf(pdf));
        const QByteArray pdfBytes = ReadAll(pdf);
        EXPECT_TRUE(pdfBytes.startsWith("%PDF"));
        // One sheet or more per page of the report.
        EXPECT_GE(pdfBytes.count("/Type /Page\n") + pdfBytes.count("/Type /Page\r") + pdfBytes.count("/Type /Page "), 5);
    };
    window->action(QStringLiteral("mnuPrint"))->trigger();
    EXPECT_TRUE(ran);
}

// The report's 7-point text keeps its size on the printer's pages: 200 lines of it need more
// than one A4 sheet, and a line is about 7 points high at the printer's resolution.
TEST(ReportPrinting, TextIsLaidOutInPrinterPoints)
{
    TestApplication();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("枠 登番 選 手 名 齢 出身 重 級 勝 率 ２連率 %1").arg(i);
    QTextDocument doc;
    frmPrint::LayOutForPrinter(doc, lines.join(QLatin1Char('\n')), printer);
    EXPECT_GE(doc.pageCount(), 2);
    ASSERT_TRUE(doc.firstBlock().layout() && doc.firstBlock().layout()->lineCount() > 0);
    const double lineHeight = doc.firstBlock().layout()->lineAt(0).height();
    const double sevenPoints = 7.0 * printer.resolution() / 72.0;
    EXPECT_GT(lineHeight, sevenPoints);
    EXPECT_LT(lineHeight, 2 * sevenPoints);
}
