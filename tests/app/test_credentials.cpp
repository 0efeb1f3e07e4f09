// The scrambled credentials, the secret store and the options' apply order.
#include "app/credentials.h"
#include "app/options.h"
#include "platform/settingsstore.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <deque>

namespace {

// Draws the given numbers in turn (the last one again when they run out).
CredentialRandom Sequence(std::deque<int> values)
{
    // The lambda owns its copy of the values. Each draw also checks the scrambler's own range, so
    // asking for a range that excludes the scripted value fails the test.
    return [values](int lo, int hi) mutable {
        const int v = values.front();
        if (values.size() > 1)
            values.pop_front();
        EXPECT_GE(v, lo);
        EXPECT_LE(v, hi);
        return v;
    };
}

TEST(Credentials, ScrambledLayoutByHand)
{
    // "12", d = 3: 'K'+'1'+3 = 0x7F, '7'+'2'+3 = 0x6C; k = 1 gives two fillers; length key "4".
    EXPECT_EQ(ScrambleCredential(QStringLiteral("12"), Sequence({3, 1, 10, 200})), QStringLiteral("37F6CAC84"));
    // An even offset digit is subtracted: d = 2: 'K'+'A'-2 = 0x8A.
    EXPECT_EQ(ScrambleCredential(QStringLiteral("A"), Sequence({2, 1, 1, 1})), QStringLiteral("28A11H"));
    // Odd positions first, then even ones: "abc" with d = 1.
    const QString abc = ScrambleCredential(QStringLiteral("abc"), Sequence({1, 1, 15, 16}));
    EXPECT_EQ(abc, QString::number('K' + 'a' + 1, 16).toUpper() .prepend(QLatin1Char('1'))
                       + QString::number('T' + 'c' + 1, 16).toUpper() + QString::number('7' + 'b' + 1, 16).toUpper()
                       + QStringLiteral("F10W"));
    // Unscrambling takes no random source, so everything it needs must be read back from the text
    // itself.
    EXPECT_EQ(UnscrambleCredential(QStringLiteral("37F6CAC84")), QStringLiteral("12"));
    EXPECT_EQ(UnscrambleCredential(abc), QStringLiteral("abc"));
}

TEST(Credentials, RoundTripTable)
{
    const QString alnum = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QStringList cases{
        QString(), QStringLiteral("7"), QStringLiteral("12345678"), QStringLiteral("A1b2C3d4E5"),
        QStringLiteral("12345678901"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVW"), alnum,
        QStringLiteral("!#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"),
    };
    // Each case is scrambled twenty times, because the draws differ each time. The cases cover
    // empty text, one character, lengths just past ten and twenty, and every letter, digit and
    // symbol.
    for (const QString& x : cases)
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(UnscrambleCredential(ScrambleCredential(x)), x) << x.toStdString();
}

TEST(Credentials, GroupsAndTheirOrder)
{
    // Ten characters: one group ending in the tenth character of the length key.
    const QString ten = ScrambleCredential(QStringLiteral("0123456789"));
    EXPECT_FALSE(ten.contains(QLatin1Char(' ')));
    EXPECT_EQ(ten.back(), QLatin1Char('E'));
    // Twenty-three: three groups, characters 21-23 first (third length-key character).
    const QStringList groups = ScrambleCredential(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVW")).split(QLatin1Char(' '));
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].back(), QLatin1Char('W'));
    EXPECT_EQ(groups[1].back(), QLatin1Char('E'));
    EXPECT_EQ(groups[2].back(), QLatin1Char('E'));
    // Each group unscrambles on its own to its slice of the text.
    EXPECT_EQ(UnscrambleCredential(groups[0]), QStringLiteral("UVW"));
    EXPECT_EQ(UnscrambleCredential(groups[2]), QStringLiteral("ABCDEFGHIJ"));
}

TEST(Credentials, TwoScramblingsDifferButBothReadBack)
{
    const QString x = QStringLiteral("98765432");
    QString a = ScrambleCredential(x), b = a;
    // Tries up to fifty times for a different result, so one chance repeat does not fail the test.
    for (int i = 0; i < 50 && b == a; ++i)
        b = ScrambleCredential(x);
    EXPECT_NE(a, b);
    EXPECT_EQ(UnscrambleCredential(a), x);
    EXPECT_EQ(UnscrambleCredential(b), x);
}

TEST(Credentials, LineFeedDoesNotComeBack)
{
    // A line feed is not accepted text (see AcceptedCharacters), and the round trip does not keep
    // it.
    const QString x = QStringLiteral("12\n45");
    EXPECT_NE(UnscrambleCredential(ScrambleCredential(x)), x);
}

TEST(Credentials, TextNeverScrambledGivesSomethingQuietly)
{
    for (const QString& junk : {QStringLiteral("hello"), QStringLiteral("1"), QStringLiteral("9ZZZZZZZZE"),
                                QStringLiteral("   "), QStringLiteral("3 "), QStringLiteral("E"),
                                QStringLiteral("\u3042\u3044E")})
        (void)UnscrambleCredential(junk); // no crash, no exception
    EXPECT_EQ(UnscrambleCredential(QStringLiteral("hello")), QString()); // 'o' is no length key
}

TEST(Credentials, AcceptedCharacters)
{
    // Letters, digits, symbols and empty text pass; space, line feed, half-width katakana and
    // full-width digits fail.
    EXPECT_TRUE(IsCredentialText(QStringLiteral("Ab12~!")));
    EXPECT_TRUE(IsCredentialText(QString()));
    for (const QString& bad : {QStringLiteral("1 2"), QStringLiteral("12\n"), QStringLiteral("\uFF71"),
                               QStringLiteral("１２")})
        EXPECT_FALSE(IsCredentialText(bad)) << bad.toStdString();
}

class FakeSecrets : public SecretStore {
public:
    // Keeps values in memory. When unavailable, reads report Unavailable and writes fail. Writing
    // an empty value removes the key, so emptied credentials leave no entries.
    Result Read(const QString& key, QString& value) override
    {
        if (!available)
            return Result::Unavailable;
        if (!entries.contains(key))
            return Result::Missing;
        value = entries.value(key);
        return Result::Found;
    }
    bool Write(const QString& key, const QString& value) override
    {
        if (!available)
            return false;
        if (value.isEmpty())
            entries.remove(key);
        else
            entries.insert(key, value);
        return true;
    }
    bool available = true;
    QMap<QString, QString> entries;
};

class CredentialStoreTest : public ::testing::Test {
protected:
    // Reads the raw settings file so a test can check that a plain value never reached the disk.
    QString fileText() const
    {
        QFile f(settings.filePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir tmp;
    SettingsStore settings{tmp.filePath(QStringLiteral("Quorvel6.ini"))};
    const Credentials creds{QStringLiteral("12345678"), QStringLiteral("A1B2"), QStringLiteral("9876")};
};

TEST_F(CredentialStoreTest, WithoutSecretStoreScrambledInSettings)
{
    SaveCredentials(settings, nullptr, creds);
    const QString id = settings.GetString(QStringLiteral("Settings"), QStringLiteral("InternetUserId"));
    EXPECT_FALSE(id.isEmpty());
    // The plain user id must not appear anywhere in the file, only its scrambled form.
    EXPECT_FALSE(fileText().contains(creds.InternetUserId));
    EXPECT_EQ(UnscrambleCredential(id), creds.InternetUserId);
    EXPECT_EQ(LoadCredentials(settings, nullptr), creds);

    FakeSecrets down;
    down.available = false;
    // An unavailable store falls back to the settings, and the credentials still read back whole.
    SaveCredentials(settings, &down, creds);
    EXPECT_EQ(LoadCredentials(settings, &down), creds);
}

TEST_F(CredentialStoreTest, SecretStoreKeepsThemAndScrambledOnesMove)
{
    SaveCredentials(settings, nullptr, creds); // an older session without a secret store
    FakeSecrets secrets;
    // With an empty store, loading still finds the scrambled values in the settings.
    EXPECT_EQ(LoadCredentials(settings, &secrets), creds);
    // Saving through the store removes the scrambled entries from the settings and keeps the plain
    // values in the store.
    SaveCredentials(settings, &secrets, LoadCredentials(settings, &secrets));
    EXPECT_FALSE(settings.Contains(QStringLiteral("Settings"), QStringLiteral("InternetUserId")));
    EXPECT_FALSE(settings.Contains(QStringLiteral("Settings"), QStringLiteral("AnsyoNo")));
    EXPECT_EQ(secrets.entries.value(QStringLiteral("InternetPassword")), creds.InternetPassword);
    EXPECT_EQ(LoadCredentials(settings, &secrets), creds);

    // Emptied credentials leave nothing behind.
    SaveCredentials(settings, &secrets, Credentials{});
    EXPECT_TRUE(secrets.entries.isEmpty());
    EXPECT_EQ(LoadCredentials(settings, &secrets), Credentials{});
}

// ---- the options ----

TEST(Options, NoMessageRule)
{
    struct Case {
        bool printDir, noMessage, checked, enabled;
    } cases[] = {{true, true, true, true}, {true, false, false, true}, {false, true, false, false}, {false, false, false, false}};
    // The no-message box is enabled only while printDir is set, and checked only when both are
    // set.
    for (const Case& c : cases) {
        const NoMessageState s = NoMessageRule(c.printDir, c.noMessage);
        EXPECT_EQ(s.checked, c.checked);
        EXPECT_EQ(s.enabled, c.enabled);
    }
}

TEST(Options, LoadedControls)
{
    OptionsValues v;
    v.display.DispStyle = 2;
    v.display.FocusPos = 0;
    v.display.DeletePrintDir = false;
    v.display.DeletePrintDirNoMessage = true;
    v.FormSizeMode = -1;
    const OptionsInput in = OptionsFromValues(v);
    EXPECT_EQ(in.optDispStyle, 2);
    EXPECT_FALSE(in.chkFocusPos);
    EXPECT_FALSE(in.chkNoMessage); // cleared by the rule while loading
    EXPECT_EQ(in.cboStartUpFormSize, -1);
}

TEST(Options, ApplyOrderAndStyleChange)
{
    OptionsValues current;
    current.display.DispStyle = 1;
    OptionsInput in = OptionsFromValues(current);
    in.optDispStyle = 1;
    in.cboStartUpFormSize = 2;
    // The same current values go in each time; ApplyOptions returns new values and a style-changed
    // flag. Without a placement reset, the form size comes from the combo.
    EXPECT_FALSE(ApplyOptions(current, in).dispStyleChanged);
    EXPECT_EQ(ApplyOptions(current, in).values.FormSizeMode, 2);

    in.optDispStyle = 3;
    in.placementReset = true;
    in.chkFocusPos = true;
    in.credentials.AnsyoNo = QStringLiteral("1111");
    // The placement reset overrides the combo's 2 with -1, and a ticked focus box gives FocusPos
    // 1.
    const OptionsApplied a = ApplyOptions(current, in);
    EXPECT_TRUE(a.dispStyleChanged);
    EXPECT_EQ(a.values.display.DispStyle, 3);
    EXPECT_EQ(a.values.FormSizeMode, -1);
    EXPECT_EQ(a.values.display.FocusPos, 1);
    EXPECT_EQ(a.values.credentials.AnsyoNo, QStringLiteral("1111"));
}

TEST_F(CredentialStoreTest, StoredOptionsReadBackAtStart)
{
    OptionsValues v;
    v.display = {3, 0, false, false, false};
    v.FormSizeMode = -1;
    v.credentials = creds;
    settings.SetInt(QStringLiteral("Startup"), QStringLiteral("Top"), 300);
    // Forgetting the placement removes the stored Top position before the options are written.
    ForgetPlacement(settings);
    EXPECT_FALSE(settings.Contains(QStringLiteral("Startup"), QStringLiteral("Top")));
    StoreOptions(settings, nullptr, v);

    // A second store on the same file proves the values were written out, not only kept in memory.
    // The booleans read back as the text "False".
    SettingsStore again(settings.filePath());
    const DisplaySettings d = ReadDisplaySettings(again);
    EXPECT_EQ(d.DispStyle, 3);
    EXPECT_EQ(d.FocusPos, 0);
    EXPECT_FALSE(d.StartupLoad);
    EXPECT_EQ(again.GetString(QStringLiteral("Settings"), QStringLiteral("DeletePrintDir")), QStringLiteral("False"));
    EXPECT_EQ(again.GetString(QStringLiteral("Settings"), QStringLiteral("DeletePrintDirNoMessage")), QStringLiteral("False"));
    EXPECT_EQ(again.GetInt(QStringLiteral("Startup"), QStringLiteral("FormSize"), 0), -1);
    EXPECT_EQ(LoadCredentials(again, nullptr), creds);
}

} // namespace
