#include "platform/manualpath.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sets or clears $QUORVEL_MANUAL_DIR for one test and restores it afterwards.
class ManualDirOverride {
public:
    explicit ManualDirOverride(const QString& value) : had_(qEnvironmentVariableIsSet(kName)), old_(qgetenv(kName))
    {
        if (value.isEmpty())
            qunsetenv(kName);
        else
            qputenv(kName, value.toLocal8Bit());
    }
    ~ManualDirOverride()
    {
        if (had_)
            qputenv(kName, old_);
        else
            qunsetenv(kName);
    }

private:
    static constexpr const char* kName = "QUORVEL_MANUAL_DIR";
    bool had_;
    QByteArray old_;
};

QString SourceManualIndex()
{
    return QFileInfo(TestDataDir() + QStringLiteral("/../../manual/index.html")).absoluteFilePath();
}

} // namespace

TEST(ManualPath, InstalledCopyBesideTheExecutableComesFirst)
{
    ManualDirOverride none{QString()};
    QTemporaryDir prefix;
    QDir(prefix.path()).mkpath(QStringLiteral("bin"));
    QDir(prefix.path()).mkpath(QStringLiteral("share/quorvel/manual"));
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    // Installed folder present but without its index: the source tree's copy is used.
    EXPECT_EQ(FindManualIndex(bin), SourceManualIndex());
    ASSERT_TRUE(WriteAll(prefix.filePath(QStringLiteral("share/quorvel/manual/index.html")), "<html></html>"));
    EXPECT_EQ(FindManualIndex(bin), QFileInfo(prefix.filePath(QStringLiteral("share/quorvel/manual/index.html"))).absoluteFilePath());
    // A trailing separator on the executable's folder changes nothing.
    EXPECT_EQ(FindManualIndex(bin + QLatin1Char('/')), FindManualIndex(bin));
}

TEST(ManualPath, RunFromTheBuildFindsTheSourceTree)
{
    ManualDirOverride none{QString()};
    ASSERT_TRUE(QFileInfo::exists(SourceManualIndex())) << "the manual ships in the source tree";
    QTemporaryDir build;
    EXPECT_EQ(FindManualIndex(build.path()), SourceManualIndex());
    EXPECT_EQ(FindManualIndex(QString()), SourceManualIndex());
}

TEST(ManualPath, EnvironmentOverrideIsTheOnlyPlaceLooked)
{
    QTemporaryDir manual;
    {
        ManualDirOverride over(manual.path());
        EXPECT_EQ(ManualFolderCandidates(QStringLiteral("/usr/bin")), QStringList{manual.path()});
        // Nothing there: no manual, even though the source tree has one.
        EXPECT_TRUE(FindManualIndex(QStringLiteral("/usr/bin")).isEmpty());
        ASSERT_TRUE(WriteAll(manual.filePath(QStringLiteral("index.html")), "<html></html>"));
        EXPECT_EQ(FindManualIndex(QStringLiteral("/usr/bin")), QFileInfo(manual.filePath(QStringLiteral("index.html"))).absoluteFilePath());
    }
    // A folder named index.html is not a manual.
    QTemporaryDir odd;
    QDir(odd.path()).mkpath(QStringLiteral("index.html"));
    ManualDirOverride over(odd.path());
    EXPECT_TRUE(FindManualIndex(QString()).isEmpty());
}
