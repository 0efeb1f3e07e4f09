/*
 * Exercises the platform layer on real files in temporary folders: case-insensitive name
 * resolution, atomic writes, the profile-style INI reader and writer, the typed settings store and
 * its key table, LZH extraction, and how failures reach the user as warning boxes. Archives and
 * expected outputs come from the RealData files, and MakeLzh builds archives with chosen member
 * names. Several tests check that a failing call leaves the files already there byte for byte as
 * they were.
 */
#include "common/cp932.h"
#include "lzhfixture.h"
#include "platform/archive.h"
#include "platform/fileio.h"
#include "platform/inifile.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ProgramFolder, ResolvesNamesWithoutRegardToCase)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Sub"));
    WriteAll(dir.filePath(QStringLiteral("bangumi.qvl")), "x");
    WriteAll(dir.filePath(QStringLiteral("Sub/Downloader.INI")), "x");
    // The folder is given with a trailing '/', yet the results contain a single '/'.
    ProgramFolder folder(dir.path() + QLatin1Char('/'));
    EXPECT_EQ(folder.AppFilePath(QStringLiteral("BANGUMI.QVL")), dir.path() + QStringLiteral("/bangumi.qvl"));
    // A leading backslash is dropped, backslashes become '/', and each part is matched against
    // existing names regardless of case, so \sub\downloader.ini gives Sub/Downloader.INI.
    EXPECT_EQ(folder.AppFilePath(QStringLiteral("\\sub\\downloader.ini")), dir.path() + QStringLiteral("/Sub/Downloader.INI"));
    // A name that does not exist yet is kept as written (it will be created so).
    EXPECT_EQ(folder.AppFilePath(QStringLiteral("KEKKA.QVL")), dir.path() + QStringLiteral("/KEKKA.QVL"));
    // A missing folder is kept as written too, joined with '/'.
    EXPECT_EQ(folder.AppFilePath(QStringLiteral("Temp\\k240101.txt")), dir.path() + QStringLiteral("/Temp/k240101.txt"));
}

TEST(FileIo, AtomicWriteKeepsOldCopyOnFailure)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("BANGUMI.QVL"));
    ASSERT_TRUE(WriteFileAtomic(file, "old"));
    ASSERT_TRUE(WriteFileAtomic(file, "new"));
    EXPECT_EQ(ReadAll(file), "new");
    // Into a folder that does not exist: fails, nothing half-written anywhere.
    EXPECT_FALSE(WriteFileAtomic(dir.filePath(QStringLiteral("missing/x.qvl")), "data"));
    // Makes the folder read-only for its owner so that creating the replacement file fails.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (!QFileInfo(dir.path()).isWritable()) { // not when running as root
        EXPECT_FALSE(WriteFileAtomic(file, "newer"));
        EXPECT_EQ(ReadAll(file), "new");
    }
    // Gives write permission back so QTemporaryDir can remove the folder.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(IniFile, ReadsValuesAsProfilesDo)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("KDATA.QVL"));
    const QString longValue(300, QLatin1Char('x'));
    // The file is CP932 with CRLF lines, like the program's own data files.
    WriteAll(ini, TextToCp932(QStringLiteral("[07#]\r\n 1-1 = 55.2 \r\nName=蒲郡\r\nEmpty=\r\nLong=")
                              + longValue + QStringLiteral("\r\nNum=42abc\r\nNeg=-7\r\nText=abc\r\n[Other]\r\nName=x\r\n")));
    // Spaces around the key and the value are trimmed: " 1-1 = 55.2 " gives "55.2".
    EXPECT_EQ(cIniFile::MyGetString(ini, QStringLiteral("07#"), QStringLiteral("1-1"), QStringLiteral("0")), QStringLiteral("55.2"));
    EXPECT_EQ(cIniFile::MyGetString(ini, QStringLiteral("07#"), QStringLiteral("NAME"), QString()), QStringLiteral("蒲郡"));
    // An empty value reads as the default, not as an empty string.
    EXPECT_EQ(cIniFile::MyGetString(ini, QStringLiteral("07#"), QStringLiteral("Empty"), QStringLiteral("def")), QStringLiteral("def"));
    // A 300-character value reads back as its first 255 characters.
    EXPECT_EQ(cIniFile::MyGetString(ini, QStringLiteral("07#"), QStringLiteral("Long"), QString()), QString(255, QLatin1Char('x')));
    EXPECT_EQ(cIniFile::MyGetString(ini, QStringLiteral("08#"), QStringLiteral("Name"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(cIniFile::MyGetString(dir.filePath(QStringLiteral("none.ini")), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")), QStringLiteral("d"));
    // Leading digits are read ("42abc" gives 42). A value with no digits gives 0, not the default;
    // only a missing key gives 5.
    EXPECT_EQ(cIniFile::MyGetInteger(ini, QStringLiteral("07#"), QStringLiteral("Num"), 5), 42);
    EXPECT_EQ(cIniFile::MyGetInteger(ini, QStringLiteral("07#"), QStringLiteral("Neg"), 5), -7);
    EXPECT_EQ(cIniFile::MyGetInteger(ini, QStringLiteral("07#"), QStringLiteral("Text"), 5), 0);
    EXPECT_EQ(cIniFile::MyGetInteger(ini, QStringLiteral("07#"), QStringLiteral("Missing"), 5), 5);
}

TEST(IniFile, WritesAndDeletesKeepingTheRest)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Users.qvl"));
    ASSERT_TRUE(cIniFile::MySetString(ini, QStringLiteral("User1"), QStringLiteral("Name"), QStringLiteral("指数１")));
    ASSERT_TRUE(cIniFile::MySetString(ini, QStringLiteral("User1"), QStringLiteral("Vote"), QStringLiteral("3")));
    ASSERT_TRUE(cIniFile::MySetString(ini, QStringLiteral("User2"), QStringLiteral("Name"), QStringLiteral("b")));
    // Section and key are matched regardless of case: the value is replaced in place and keeps its
    // position. The key takes the newly written spelling "NAME", while the section keeps "User1".
    ASSERT_TRUE(cIniFile::MySetString(ini, QStringLiteral("user1"), QStringLiteral("NAME"), QStringLiteral("新")));
    EXPECT_EQ(ReadAll(ini), TextToCp932(QStringLiteral("[User1]\r\nNAME=新\r\nVote=3\r\n[User2]\r\nName=b\r\n")));
    // Deleting is case-insensitive as well, for keys and for whole sections.
    ASSERT_TRUE(cIniFile::MyDeleteKey(ini, QStringLiteral("User1"), QStringLiteral("vote")));
    ASSERT_TRUE(cIniFile::MyDeleteSection(ini, QStringLiteral("USER2")));
    EXPECT_EQ(ReadAll(ini), TextToCp932(QStringLiteral("[User1]\r\nNAME=新\r\n")));
    // A value with a line break cannot split into a second key.
    ASSERT_TRUE(cIniFile::MySetString(ini, QStringLiteral("User1"), QStringLiteral("Eq"), QStringLiteral("a\r\nX=1")));
    // Reading X falls back to the default, so the embedded line break created no key named X.
    EXPECT_EQ(cIniFile::MyGetString(ini, QStringLiteral("User1"), QStringLiteral("X"), QStringLiteral("none")), QStringLiteral("none"));
    // No temporary files left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(SettingsStore, TypedValuesWithDefaults)
{
    QTemporaryDir dir;
    // The cfg folder does not exist beforehand; the permission check at the end shows the file was
    // still written.
    const QString path = dir.filePath(QStringLiteral("cfg/Quorvel6.ini"));
    {
        // This store is destroyed before the second one opens the same path, so the values must
        // have reached the file.
        SettingsStore s(path);
        EXPECT_TRUE(s.GetBool(QStringLiteral("Startup"), QStringLiteral("Load"), true));
        EXPECT_EQ(s.GetInt(QStringLiteral("Startup"), QStringLiteral("Height"), 9000), 9000);
        s.SetBool(QStringLiteral("Startup"), QStringLiteral("Load"), false);
        s.SetInt(QStringLiteral("Settings"), QStringLiteral("DispStyle"), 2);
        s.SetString(QStringLiteral("Startup"), QStringLiteral("Top"), QStringLiteral("abc"));
        s.SetString(QStringLiteral("Settings"), QStringLiteral("StatusBar"), QStringLiteral("maybe"));
        s.SetString(QStringLiteral("Startup"), QStringLiteral("KyoteijyoCode"), QStringLiteral("07"));
    }
    SettingsStore s(path);
    // Booleans are stored as the text "True" or "False".
    EXPECT_EQ(s.GetString(QStringLiteral("Startup"), QStringLiteral("Load")), QStringLiteral("False"));
    EXPECT_FALSE(s.GetBool(QStringLiteral("Startup"), QStringLiteral("Load"), true));
    EXPECT_EQ(s.GetInt(QStringLiteral("Settings"), QStringLiteral("DispStyle"), 0), 2);
    EXPECT_EQ(s.GetInt(QStringLiteral("Startup"), QStringLiteral("Top"), 0), 0);
    // The text "maybe" reads as true here, which is also the default given.
    EXPECT_TRUE(s.GetBool(QStringLiteral("Settings"), QStringLiteral("StatusBar"), true));
    EXPECT_EQ(s.GetString(QStringLiteral("Startup"), QStringLiteral("KyoteijyoCode")), QStringLiteral("07"));
    s.Remove(QStringLiteral("Startup"), QStringLiteral("Top"));
    EXPECT_FALSE(s.Contains(QStringLiteral("Startup"), QStringLiteral("Top")));
    // Neither group nor others may read the file.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
}

TEST(Archive, ExtractsRealProgramArchive)
{
    QTemporaryDir dir;
    // 0 means success.
    EXPECT_EQ(ExtractArchive(RealData(QStringLiteral("lzh/b240102.lzh")), dir.path(), QStringLiteral("*.*")), 0);
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    // Compared in upper case, so the letter case of the stored name does not matter.
    EXPECT_EQ(files.first().toUpper(), QStringLiteral("B240102.TXT"));
    EXPECT_EQ(ReadAll(dir.filePath(files.first())), ReadAll(RealData(QStringLiteral("program/B240102.TXT"))));
}

TEST(Archive, BadArchivesFailWithoutDamage)
{
    QTemporaryDir dir;
    const QByteArray good = ReadAll(RealData(QStringLiteral("lzh/k240101.lzh")));
    ASSERT_FALSE(good.isEmpty());
    const QString out = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    // A previous copy, so any damage from a failed extraction would show.
    WriteAll(out + QStringLiteral("/K240101.TXT"), "previous copy");

    // The cases are empty, repeated-byte, half-length and text inputs, plus one byte in the middle
    // flipped with XOR 0x55.
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty.lzh", QByteArray()},
        {"random.lzh", QByteArray(5000, '\x5a')},
        {"truncated.lzh", good.left(good.size() / 2)},
        {"flipped.lzh", [&] { QByteArray b = good; b[b.size() / 2] = char(b[b.size() / 2] ^ 0x55); return b; }()},
        {"text.lzh", ReadAll(RealData(QStringLiteral("program/B240101.TXT"))).left(3000)},
    };
    // Both ways of writing: synced to the disk, and the scratch copy (not synced) that is read
    // back at once; either is all or nothing.
    for (const bool durable : {true, false}) {
        for (const Case& c : cases) {
            const QString archive = dir.filePath(QString::fromLatin1(c.name));
            WriteAll(archive, c.bytes);
            // Failure is any non-zero result. The previous copy must stay intact and no other file
            // may appear.
            EXPECT_NE(ExtractArchive(archive, out, QString(), durable), 0) << c.name;
            EXPECT_EQ(ReadAll(out + QStringLiteral("/K240101.TXT")), "previous copy") << c.name;
            EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 1) << c.name;
        }
    }
    EXPECT_NE(ExtractArchive(dir.filePath(QStringLiteral("missing.lzh")), out, QString()), 0);
    // A whole member replaces the earlier copy and leaves nothing else behind.
    const QString archive = dir.filePath(QStringLiteral("good.lzh"));
    WriteAll(archive, good);
    // With durable false, a good archive replaces the previous copy.
    EXPECT_EQ(ExtractArchive(archive, out, QString(), false), 0);
    EXPECT_EQ(ReadAll(out + QStringLiteral("/K240101.TXT")), ReadAll(RealData(QStringLiteral("results/K240101.TXT"))));
    // Hidden files are listed too, so any scratch file left behind would fail this check.
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("K240101.TXT")});
}

TEST(Archive, MemberNamesStayInsideTheTarget)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("a/b"));
    QDir().mkpath(out);
    const QString archive = dir.filePath(QStringLiteral("evil.lzh"));
    // The member names try to leave the target through "..", an absolute path, backslash folders
    // and a bare "..".
    WriteAll(archive, MakeLzh({{"../../escape.txt", "one"},
                              {"/tmp/absolute.txt", "two"},
                              {"sub\\dir\\K240101.TXT", "three"},
                              {"..", "four"}}));
    // Only the last part of each name is used: ../../escape.txt becomes escape.txt inside out.
    EXPECT_EQ(ExtractArchive(archive, out, QStringLiteral("*.*")), 0);
    EXPECT_EQ(ReadAll(out + QStringLiteral("/escape.txt")), "one");
    EXPECT_EQ(ReadAll(out + QStringLiteral("/absolute.txt")), "two");
    EXPECT_EQ(ReadAll(out + QStringLiteral("/K240101.TXT")), "three");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("escape.txt"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("a/escape.txt"))));
    // Three files in total, so the bare ".." member writes nothing, yet the whole call still
    // returns 0.
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 3);
    // A mask picks members by name.
    const QString out2 = dir.filePath(QStringLiteral("c"));
    QDir().mkpath(out2);
    // The mask matches regardless of case: k*.txt picks K240101.TXT.
    EXPECT_EQ(ExtractArchive(archive, out2, QStringLiteral("k*.txt")), 0);
    EXPECT_EQ(QDir(out2).entryList(QDir::Files), QStringList{QStringLiteral("K240101.TXT")});
    // A mask that matches no member gives ArchiveNoMember rather than 0.
    EXPECT_EQ(ExtractArchive(archive, out2, QStringLiteral("*.lzh")), int(ArchiveNoMember));
}

TEST(UserInterface, FailuresAreShownAsTheirWarningBox)
{
    RecordingUi ui;
    // An empty Status counts as success. A silent failure returns false without showing a box.
    EXPECT_TRUE(OkOrShow(ui, Status()));
    EXPECT_FALSE(OkOrShow(ui, Failure::Silent()));
    EXPECT_TRUE(ui.messages.isEmpty());

    EXPECT_FALSE(OkOrShow(ui, Failure{0, QStringLiteral("ファイルが見つかりません。\r\nx"), QStringLiteral("結果ファイル読み取りエラー")}));
    // ValueOrShow shows the box and returns the fallback, -1. Code 62 comes with an empty title.
    EXPECT_EQ(ValueOrShow(ui, Result<int>(Failure{62, QStringLiteral("ファイルにこれ以上データがありません。"), {}}), -1), -1);
    EXPECT_EQ(ValueOrShow(ui, Result<int>(7), -1), 7);
    // Only the two non-silent failures produced boxes; the successful result added none.
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[0].kind, QStringLiteral("message"));
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("結果ファイル読み取りエラー"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("ファイルが見つかりません。\r\nx"));
    EXPECT_EQ(ui.messages[1].icon, MsgIcon::Warning);
    EXPECT_EQ(ui.messages[1].title, QString()); // the product name
    EXPECT_EQ(ui.messages[1].text, QStringLiteral("ファイルにこれ以上データがありません。"));
}

// The table's names are the ones the file has always used: a renamed key would silently drop
// every user's stored value.
TEST(SettingsStore, TableKeysAndDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quorvel6.ini"));
    SettingsStore s(path);
    struct BoolCase {
        BoolSetting setting;
        const char* section;
        const char* key;
        bool defaultValue;
    } bools[] = {
        {SettingKeys::StartupLoad, "Startup", "Load", true},
        {SettingKeys::StatusBar, "Settings", "StatusBar", true},
        {SettingKeys::ToolBar, "Settings", "ToolBar", true},
        {SettingKeys::SelectBar, "Settings", "SelectBar", true},
        {SettingKeys::DeletePrintDir, "Settings", "DeletePrintDir", true},
        {SettingKeys::DeletePrintDirNoMessage, "Settings", "DeletePrintDirNoMessage", false},
        {SettingKeys::LegacyComments, "Web", "LegacyComments", false},
    };
    for (const BoolCase& c : bools) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s.Get(c.setting), c.defaultValue);
        // Each boolean is flipped from its default and written as "True" or "False".
        s.Set(c.setting, !c.defaultValue);
        EXPECT_EQ(s.GetString(QString::fromLatin1(c.section), QString::fromLatin1(c.key)),
                  c.defaultValue ? QStringLiteral("False") : QStringLiteral("True"));
        EXPECT_EQ(s.Get(c.setting), !c.defaultValue);
    }
    struct IntCase {
        IntSetting setting;
        const char* section;
        const char* key;
        int defaultValue;
    } ints[] = {
        {SettingKeys::FormSize, "Startup", "FormSize", 0}, {SettingKeys::Top, "Startup", "Top", 0},
        {SettingKeys::Left, "Startup", "Left", 0},         {SettingKeys::Height, "Startup", "Height", 9000},
        {SettingKeys::Width, "Startup", "Width", 12000},   {SettingKeys::DispStyle, "Settings", "DispStyle", 0},
        {SettingKeys::FocusPos, "Settings", "FocusPos", 1},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s.Get(c.setting), c.defaultValue);
        // GetText gives the integer default as decimal text.
        EXPECT_EQ(s.GetText(c.setting), QString::number(c.defaultValue));
        s.Set(c.setting, 3);
        EXPECT_EQ(s.GetString(QString::fromLatin1(c.section), QString::fromLatin1(c.key)), QStringLiteral("3"));
        // Remove takes the key out, so Contains reports it missing.
        s.Remove(c.setting);
        EXPECT_FALSE(s.Contains(c.setting));
    }
    struct TextCase {
        TextSetting setting;
        const char* section;
        const char* key;
    } texts[] = {
        {SettingKeys::KyoteijyoCode, "Startup", "KyoteijyoCode"},
        {SettingKeys::InternetUserId, "Settings", "InternetUserId"},
        {SettingKeys::InternetPassword, "Settings", "InternetPassword"},
        {SettingKeys::AnsyoNo, "Settings", "AnsyoNo"},
        {SettingKeys::BangumiFile, "Path", "BangumiFile"},
    };
    for (const TextCase& c : texts) {
        SCOPED_TRACE(c.key);
        // Text settings default to empty unless the caller passes a fallback; a stored value wins
        // over the fallback.
        EXPECT_EQ(s.Get(c.setting), QString());
        EXPECT_EQ(s.Get(c.setting, QStringLiteral("/folder")), QStringLiteral("/folder"));
        s.Set(c.setting, QStringLiteral("07"));
        EXPECT_EQ(s.GetString(QString::fromLatin1(c.section), QString::fromLatin1(c.key)), QStringLiteral("07"));
        EXPECT_EQ(s.Get(c.setting, QStringLiteral("/folder")), QStringLiteral("07"));
    }
}
