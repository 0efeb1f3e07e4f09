// The options dialog: what it loads, the check box rule, "初期設定に戻す" with "更新" and with
// "ｷｬﾝｾﾙ", Ctrl+Tab, and through the main window: the race card redraws at once and the
// values and credentials survive a restart.
#include "mainwindow_fixture.h"

#include "app/credentials.h"
#include "app/options.h"
#include "gui/windows/frmOptions.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Values shared by the dialog tests: display style 1, focus position on, both print-folder boxes
// on, mode 1 and three credentials.
OptionsValues Sample()
{
    OptionsValues v;
    v.display = {1, 1, true, true, true};
    v.FormSizeMode = 1;
    // The ID field shows its value in plain text; the other two fields are masked.
    v.credentials = {QStringLiteral("12345678"), QStringLiteral("9999"), QStringLiteral("4321")};
    return v;
}

TEST(OptionsDialog, LoadsTheValues)
{
    TestApplication();
    frmOptions d(Sample());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("設定"));
    EXPECT_EQ(d.tabs()->tabText(0), QStringLiteral("環境"));
    EXPECT_EQ(d.tabs()->tabText(1), QStringLiteral("その他"));
    // Mode 1 shows as the "save the state at exit" entry.
    EXPECT_EQ(d.cboStartUpFormSize()->currentText(), QStringLiteral("終了時の状態を保存"));
    EXPECT_TRUE(d.optDispStyle(1)->isChecked());
    EXPECT_TRUE(d.chkFocusPos()->isChecked());
    EXPECT_TRUE(d.chkNoMessage()->isChecked());
    EXPECT_TRUE(d.chkNoMessage()->isEnabled());
    EXPECT_EQ(d.txtIdNo()->text(), QStringLiteral("12345678"));
    EXPECT_EQ(d.txtIdNo()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(d.txtNinsyoNo()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.txtAnsyoNo()->echoMode(), QLineEdit::Password);

    // Mode -1 leaves the combo with no selection, and clearing DeletePrintDir both clears and
    // disables the NoMessage box.
    OptionsValues reset = Sample();
    reset.FormSizeMode = -1;
    reset.display.DeletePrintDir = false;
    frmOptions r(reset);
    EXPECT_EQ(r.cboStartUpFormSize()->currentIndex(), -1);
    EXPECT_FALSE(r.chkNoMessage()->isChecked());
    EXPECT_FALSE(r.chkNoMessage()->isEnabled());
}

TEST(OptionsDialog, ClearingPrintDirClearsNoMessageAndApplyStoresBoth)
{
    TestApplication();
    frmOptions d(Sample());
    QVector<OptionsValues> applied;
    // Each apply is recorded; the bool argument is ignored here.
    QObject::connect(&d, &frmOptions::applied, [&](const OptionsValues& v, bool) { applied << v; });
    d.chkPrintDir()->click();
    EXPECT_FALSE(d.chkNoMessage()->isChecked());
    EXPECT_FALSE(d.chkNoMessage()->isEnabled());
    // Checking the print box again enables NoMessage but does not restore its earlier tick.
    d.chkPrintDir()->click();
    EXPECT_TRUE(d.chkNoMessage()->isEnabled());
    EXPECT_FALSE(d.chkNoMessage()->isChecked()); // stays cleared
    // A third click clears the print box again, so Apply sends both values false.
    d.chkPrintDir()->click();
    d.cmdApply()->click();
    ASSERT_EQ(applied.size(), 1);
    EXPECT_FALSE(applied[0].display.DeletePrintDir);
    EXPECT_FALSE(applied[0].display.DeletePrintDirNoMessage);
}

TEST(OptionsDialog, CredentialFieldsTakeOnlyPrintableAscii)
{
    TestApplication();
    frmOptions d(Sample());
    d.txtAnsyoNo()->clear();
    d.txtAnsyoNo()->insert(QStringLiteral("12 34"));
    // The space makes the validator reject the whole insert, and the full-width digits below are
    // rejected the same way.
    EXPECT_EQ(d.txtAnsyoNo()->text(), QString()); // rejected whole by the validator
    d.txtAnsyoNo()->insert(QStringLiteral("１２"));
    EXPECT_EQ(d.txtAnsyoNo()->text(), QString());
    d.txtAnsyoNo()->insert(QStringLiteral("a1Z9"));
    EXPECT_EQ(d.txtAnsyoNo()->text(), QStringLiteral("a1Z9"));
}

TEST(OptionsDialog, CtrlTabGoesRoundTheTabs)
{
    TestApplication();
    frmOptions d(Sample());
    // With two tabs, Ctrl+Tab goes 0 to 1, wraps to 0, then back to 1.
    for (int expected : {1, 0, 1}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
        QApplication::sendEvent(&d, &press);
        EXPECT_EQ(d.tabs()->currentIndex(), expected);
    }
}

// Drives the dialog that the options command opens.
class OptionsCommandTest : public MainWindowTest {
protected:
    // runDialog receives the dialog in place of a modal loop; a failed ASSERT_NE returns only from
    // the lambda, so the command still finishes.
    void RunOptions(const std::function<void(frmOptions&)>& drive)
    {
        window->runDialog = [drive](QDialog& dialog) {
            auto* options = qobject_cast<frmOptions*>(&dialog);
            ASSERT_NE(options, nullptr);
            drive(*options);
        };
        window->action(QStringLiteral("mnuProparty"))->trigger();
    }
    void SavePlacementKeys()
    {
        // Each placement key is set to 1500 so that PlacementKeysLeft can tell whether they were
        // removed.
        for (const char* key : {"Top", "Left", "Height", "Width"})
            settings.SetInt(QStringLiteral("Startup"), QString::fromLatin1(key), 1500);
    }
    bool PlacementKeysLeft() const
    {
        for (const char* key : {"Top", "Left", "Height", "Width"})
            if (settings.Contains(QStringLiteral("Startup"), QString::fromLatin1(key)))
                return true;
        return false;
    }
};

TEST_F(OptionsCommandTest, StyleRedrawsTheRaceCardAndSurvivesARestart)
{
    LoadDemoStadium();
    cGrid& grid = app->windows.raceCard.flexBangumi;
    // The colour of cell (2, 3) is kept so the redraw can be seen.
    const ColorRef before = grid.CellBackColor(2, 3);
    RunOptions([](frmOptions& d) {
        d.optDispStyle(1)->setChecked(true);
        d.chkFocusPos()->setChecked(false);
        d.txtIdNo()->setText(QStringLiteral("87654321"));
        d.txtNinsyoNo()->setText(QStringLiteral("1234"));
        d.cmdApply()->click();
        // Applied at once, while the dialog is still open.
        d.cmdCancel()->click();
    });
    EXPECT_EQ(app->display.DispStyle, 1);
    // Cell (2, 3) changes with the style while cell (1, 3) keeps its colour.
    EXPECT_NE(grid.CellBackColor(2, 3), before);
    EXPECT_EQ(grid.CellBackColor(1, 3), before);
    EXPECT_EQ(window->InternetUserId, QStringLiteral("87654321"));
    // The settings file holds them scrambled, never plain.
    const QString file = QString::fromUtf8(ReadAll(settings.filePath()));
    EXPECT_FALSE(file.contains(QStringLiteral("87654321")));

    // A restart reads the same values.
    window.reset();
    app.reset();
    CreateAndLoad();
    EXPECT_EQ(app->display.DispStyle, 1);
    EXPECT_EQ(app->display.FocusPos, 0);
    EXPECT_EQ(window->InternetUserId, QStringLiteral("87654321"));
    EXPECT_EQ(window->InternetPassword, QStringLiteral("1234"));
    // AnsyoNo was never set, so it is still empty after the restart.
    EXPECT_EQ(window->AnsyoNo, QString());
}

TEST_F(OptionsCommandTest, InitializeThenApplyStoresMinusOne)
{
    CreateAndLoad();
    SavePlacementKeys();
    RunOptions([](frmOptions& d) {
        // Index 2 is chosen first; Initialize sets the combo back to 標準, and OK stores -1 and
        // removes the placement keys.
        d.cboStartUpFormSize()->setCurrentIndex(2);
        d.cmdInitialize()->click();
        EXPECT_EQ(d.cboStartUpFormSize()->currentText(), QStringLiteral("標準"));
        d.cmdOK()->click();
    });
    EXPECT_FALSE(PlacementKeysLeft());
    EXPECT_EQ(settings.GetInt(QStringLiteral("Startup"), QStringLiteral("FormSize"), 0), -1);
    EXPECT_EQ(window->FormSizeMode, -1);
}

TEST_F(OptionsCommandTest, CancelAfterInitializeStillForgetsThePlacement)
{
    CreateAndLoad();
    SavePlacementKeys();
    settings.SetInt(QStringLiteral("Startup"), QStringLiteral("FormSize"), 1);
    RunOptions([](frmOptions& d) {
        // Initialize removes the placement keys at once, so they stay gone after the cancel, while
        // style 3 and the FormSize change are never applied.
        d.cmdInitialize()->click();
        d.optDispStyle(3)->setChecked(true);
        d.cmdCancel()->click();
    });
    EXPECT_FALSE(PlacementKeysLeft());
    EXPECT_EQ(settings.GetInt(QStringLiteral("Startup"), QStringLiteral("FormSize"), 0), 1); // nothing applied
    EXPECT_EQ(app->display.DispStyle, 0);
}

TEST_F(OptionsCommandTest, ScrambledCredentialsAreReadAtStart)
{
    // Scrambled values are written directly, before the start reads them.
    settings.SetString(QStringLiteral("Settings"), QStringLiteral("InternetUserId"), ScrambleCredential(QStringLiteral("11112222")));
    settings.SetString(QStringLiteral("Settings"), QStringLiteral("AnsyoNo"), ScrambleCredential(QStringLiteral("7777")));
    CreateAndLoad();
    EXPECT_EQ(window->InternetUserId, QStringLiteral("11112222"));
    // No password was stored, so it comes back empty.
    EXPECT_EQ(window->InternetPassword, QString());
    EXPECT_EQ(window->AnsyoNo, QStringLiteral("7777"));
}

} // namespace
