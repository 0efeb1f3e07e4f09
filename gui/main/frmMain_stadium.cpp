// The stadium data window of the main window: opened for the loaded stadium, filled once.
#include "gui/main/frmMain.h"

#include "app/appcontext.h"
#include "gui/windows/mdiMainWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>

void frmMain::kyoteijyoDataCommand()
{
    const int code = app_.engine.StadiumNumber();
    if (code < 1 || code > 24)
        return;
    if (mdiKyoteijyoData_) {
        if (QMdiSubWindow* sub = subWindowOf(mdiKyoteijyoData_)) {
            sub->showNormal();
            mdiArea_->setActiveSubWindow(sub);
        }
        return;
    }
    auto* w = new mdiKyoteijyoData(app_.engine.st.KDataCourse, app_.folder.AppFilePath(QStringLiteral("KDATA.QVL")), code,
                                   [this](const QString& address) { openPage(address); }, mdiArea_);
    if (mdiMain_)
        w->setWindowIcon(mdiMain_->windowIcon());
    mdiKyoteijyoData_ = w;
    QMdiSubWindow* sub = addChild(w);
    sub->move(0, 0);
    sub->show();
    // The map arrives later and makes the window larger.
    connect(w, &mdiKyoteijyoData::mapSettled, sub, [sub](bool) { sub->adjustSize(); });
}
