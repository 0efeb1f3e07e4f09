// The main window's user index command end to end: the properties dialog changes the index in
// use and the race card follows.
#include "mainwindow_fixture.h"

#include "gui/windows/frmUserSisu.h"

#include <QPushButton>

namespace {

TEST_F(MainWindowTest, UserSisuCommandChangesTheIndexInUse)
{
    LoadDemoStadium();
    ASSERT_EQ(app->userSisu.ActiveUserSisu, 1);
    EXPECT_EQ(window->statusText(2), QStringLiteral("実力指数"));
    window->runDialog = [](QDialog& dialog) {
        auto* d = qobject_cast<frmUserSisu*>(&dialog);
        ASSERT_NE(d, nullptr);
        d->cboName()->setCurrentIndex(2);
        d->cmdDefault()->click();
        d->cmdOk()->click();
    };
    window->action(QStringLiteral("mnuUserSisu"))->trigger();
    EXPECT_EQ(app->userSisu.ActiveUserSisu, 2);
    EXPECT_EQ(window->statusText(2), QStringLiteral("イン有利指数"));
    EXPECT_TRUE(window->userSisuItem(2)->isChecked());
    UserSisuSet stored;
    ASSERT_TRUE(LoadUserSisuDefs(stored, demo.file(QStringLiteral("Users.qvl"))));
    EXPECT_EQ(stored.ActiveUserSisu, 2);

    // Cancel leaves everything as it was.
    window->runDialog = [](QDialog& dialog) {
        auto* d = qobject_cast<frmUserSisu*>(&dialog);
        d->cboName()->setCurrentIndex(0);
        d->cmdDefault()->click();
        d->cmdCancel()->click();
    };
    window->action(QStringLiteral("mnuUserSisu"))->trigger();
    EXPECT_EQ(app->userSisu.ActiveUserSisu, 2);
    EXPECT_EQ(window->statusText(2), QStringLiteral("イン有利指数"));
}

} // namespace
