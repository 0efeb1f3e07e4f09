// The secret store without a Secret Service on the session bus: it says so at once, and the
// credentials then stay scrambled in the settings file.
#include "app/credentials.h"
#include "gui/platform/keychainstore.h"
#include "guiapp.h"
#include "platform/settingsstore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(KeychainStore, WithoutASecretServiceTheSettingsFileKeepsThem)
{
    TestApplication();
    QTemporaryDir tmp;
    // A session bus that does not exist.
    const QByteArray saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + tmp.filePath(QStringLiteral("no-bus"))).toLocal8Bit());
    KeychainStore store(QStringLiteral("Quorvel6-test"));
    QString value;
    const SecretStore::Result read = store.Read(QStringLiteral("InternetUserId"), value);
    const bool written = store.Write(QStringLiteral("InternetUserId"), QStringLiteral("12345678"));

    SettingsStore settings(tmp.filePath(QStringLiteral("Quorvel6.ini")));
    const Credentials c{QStringLiteral("12345678"), QStringLiteral("1234"), QStringLiteral("9999")};
    SaveCredentials(settings, &store, c);
    const Credentials back = LoadCredentials(settings, &store);
    if (saved.isNull())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", saved);

    EXPECT_EQ(read, SecretStore::Result::Unavailable);
    EXPECT_FALSE(written);
    EXPECT_FALSE(settings.GetString(QStringLiteral("Settings"), QStringLiteral("InternetUserId")).isEmpty());
    EXPECT_EQ(back, c);
}

} // namespace
