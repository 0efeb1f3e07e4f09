#include "gui/platform/qttranslations.h"

#include <QLibraryInfo>
#include <QLocale>

std::unique_ptr<QTranslator> LoadQtJapaneseTranslation()
{
    // Every text of the program is Japanese, so Qt's are too, whatever the system language.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return translator;
}
