/*
 * Checks that Qt's own Japanese translation, loaded through LoadQtJapaneseTranslation, reaches the
 * standard Qt widgets the program uses. The QtJapanese fixture installs the translator before each
 * test body and removes it afterwards, so only widgets built inside that body see the Japanese
 * texts. One test reads the Yes and No buttons of a question box; the other builds a non-native
 * file dialog and reads its cancel button and labels.
 */
#include "gui/platform/qttranslations.h"
#include "guiapp.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Installs Qt's Japanese texts for one test only: the other widget tests share the application.
class QtJapanese : public ::testing::Test {
protected:
    void SetUp() override
    {
        translator_ = LoadQtJapaneseTranslation();
        // A fatal assertion here stops the test before its body, but gtest still calls TearDown,
        // which is why TearDown checks the pointer first.
        ASSERT_TRUE(translator_) << "Qt's Japanese translation (qt6-translations-l10n) is not installed";
        ASSERT_TRUE(QCoreApplication::installTranslator(translator_.get()));
    }
    void TearDown() override
    {
        if (translator_)
            QCoreApplication::removeTranslator(translator_.get());
    }
    // Owned by the fixture; it is removed from the application in TearDown before the fixture, and
    // with it the translator, is destroyed.
    std::unique_ptr<QTranslator> translator_;
};

} // namespace

TEST_F(QtJapanese, MessageBoxButtonsSpeakJapanese)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quorvel"), QStringLiteral("よろしいですか？"),
                    QMessageBox::Yes | QMessageBox::No);
    const struct {
        QMessageBox::StandardButton button;
        QString japanese;
    } cases[] = {{QMessageBox::Yes, QStringLiteral("はい")}, {QMessageBox::No, QStringLiteral("いいえ")}};
    for (const auto& c : cases) {
        ASSERT_TRUE(box.button(c.button));
        // The streamed button text shows what Qt actually produced when the check fails.
        EXPECT_TRUE(box.button(c.button)->text().contains(c.japanese)) << box.button(c.button)->text().toStdString();
    }
}

TEST_F(QtJapanese, FileDialogSpeaksJapanese)
{
    QFileDialog dialog(nullptr, QStringLiteral("ファイルを開く"));
    // Qt's own widget dialog is needed: only it has child widgets for findChild and findChildren
    // to inspect.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(buttons);
    const QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    ASSERT_TRUE(cancel);
    EXPECT_TRUE(cancel->text().contains(QStringLiteral("キャンセル"))) << cancel->text().toStdString();
    // The labels of the dialog ("Look in:", "File name:", "Files of type:") are translated too.
    QString labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels += label->text().remove(QLatin1Char('&')) + QLatin1Char('|');
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_FALSE(labels.contains(QStringLiteral("File name")) || labels.contains(QStringLiteral("Look in")))
        << labels.toStdString();
}
