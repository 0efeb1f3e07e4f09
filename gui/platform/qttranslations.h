#pragma once
// Qt's own Japanese texts for the standard dialogs (file dialog, message box buttons).
#include <QTranslator>
#include <memory>

// The Japanese translation of Qt's own texts, loaded from Qt's translations folder; null when
// it is not installed (the standard dialogs then stay in English).
std::unique_ptr<QTranslator> LoadQtJapaneseTranslation();
