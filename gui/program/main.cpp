// The desktop program.
#include "gui/main/frmMain.h"
#include "gui/main/startup.h"
#include "common/product.h"
#include "gui/platform/qttranslations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The voting login's browser shares its drawing contexts with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(kProductName);
    QApplication::setDesktopFileName(QStringLiteral("quorvel"));
    const auto qtJapanese = LoadQtJapaneseTranslation();
    if (qtJapanese)
        QApplication::installTranslator(qtJapanese.get());
    auto session = StartQuorvel(StartupProgramFolder(), StartupSettingsPath());
    if (!session->window)
        return 1;
    return app.exec();
}
