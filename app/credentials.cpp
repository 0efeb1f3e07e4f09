/*
 * Scrambles the three internet-voting credentials and chooses where they are kept. Text is cut
 * into ten-character blocks, and each block becomes a group: a random digit, hex pairs shifted by
 * that digit, random filler and a last character giving the block length. Groups are joined by
 * blanks, the last block first. Loading and saving use the secret store and fall back to the
 * settings file.
 */
#include "app/credentials.h"

#include "common/cp932.h"
#include "platform/settingsstore.h"

#include <QRandomGenerator>

namespace {

// Entry names in the secret store: the settings keys' names.
const QString kUserIdKey = SettingKeys::InternetUserId.key.toString();
const QString kPasswordKey = SettingKeys::InternetPassword.key.toString();
const QString kAnsyoNoKey = SettingKeys::AnsyoNo.key.toString();

constexpr int kBlock = 10; // the length of CredentialLengthKey

// The character's code in code page 932 (a double-byte character as one number).
int Cp932Code(QChar c)
{
    if (c.unicode() < 0x80)
        return c.unicode();
    const QByteArray b = TextToCp932(QString(c));
    int code = 0;
    // Multi-byte codes read big-endian: bytes b1 b2 give b1*256+b2.
    for (char ch : b)
        code = code * 256 + static_cast<unsigned char>(ch);
    return code;
}

// The character of a code page 932 code; nothing for codes that are no character.
QString FromCp932Code(int code)
{
    if (code <= 0 || code > 0xFFFF)
        return {};
    QByteArray b;
    if (code > 0xFF)
        b.append(char(code >> 8));
    b.append(char(code & 0xFF));
    const QString s = Cp932ToText(b);
    // A code that does not decode gives nothing, so a broken pair drops out of the plain text.
    return s.contains(QChar(0xFFFD)) ? QString() : s;
}

QString Group(const QString& block, const CredentialRandom& random)
{
    const int f = int(block.size());
    const int d = random(1, 7);
    // An odd d is added and an even d subtracted; UngroupOne applies the opposite sign, e.g. d=4
    // gives -4 here and +4 there.
    const int e = d % 2 ? d : -d;
    QString group = QString::number(d);
    auto pair = [&](int p) {
        const QChar c = block[p - 1];
        if (c == QLatin1Char('\n'))
            return;
        group += QString::number(Cp932Code(CredentialOffsetKey[p - 1]) + Cp932Code(c) + e, 16).toUpper();
    };
    // Odd positions first, then even: for "abcd" the pairs come in the order a, c, b, d.
    for (int p = 1; p <= f; p += 2)
        pair(p);
    for (int p = 2; p <= f; p += 2)
        pair(p);
    // Between two and six filler numbers. They sit between the pairs and the length key and are
    // never read back, since the length key says how many pairs there are.
    const int k = random(1, 5);
    for (int i = 0; i < k + 1; ++i)
        group += QString::number(random(1, 200), 16).toUpper();
    group += CredentialLengthKey[f - 1];
    return group;
}

QString UngroupOne(const QString& group)
{
    if (group.isEmpty())
        return {};
    // An unknown last character gives f 0, so no pair is read and the result is empty.
    const int f = int(CredentialLengthKey.indexOf(group.back())) + 1;
    const int d = group[0].digitValue();
    const int c = d % 2 ? -d : d;
    QString plain;
    for (int p = 1; p <= f; ++p) {
        // Position 1 holds the digit. Odd pairs follow from position 2 and even pairs after them,
        // e.g. f=4 reads p=1..4 at 2, 6, 4, 8.
        const int start = p % 2 ? p + 1 : f + p + (f % 2); // 1-based
        bool ok = false;
        const int hex = group.mid(start - 1, 2).toInt(&ok, 16);
        if (!ok)
            continue; // not a scrambled pair: the credential is unusable anyway
        plain += FromCp932Code(hex - Cp932Code(CredentialOffsetKey[p - 1]) + c);
    }
    return plain;
}

} // namespace

int SystemCredentialRandom(int lo, int hi)
{
    // bounded excludes its upper end, hence hi+1.
    return int(QRandomGenerator::global()->bounded(lo, hi + 1));
}

QString ScrambleCredential(const QString& text, const CredentialRandom& random)
{
    if (text.isEmpty())
        return {};
    QString block = text, rest;
    // For 23 characters the groups come out for characters 21-23, then 11-20, then 1-10.
    if (text.size() > kBlock) {
        block = text.left(kBlock);
        rest = ScrambleCredential(text.mid(kBlock), random);
    }
    // trimmed drops the leading blank when there is no rest.
    return (rest + QLatin1Char(' ') + Group(block, random)).trimmed();
}

QString UnscrambleCredential(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString group = text, later;
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank >= 0) {
        group = text.left(blank).trimmed();
        later = UnscrambleCredential(text.mid(blank + 1));
    }
    // The first group in the text is the last block, so the decoded earlier blocks go in front.
    return later + UngroupOne(group);
}

bool IsCredentialText(const QString& text)
{
    // Rejects blanks, control characters and anything outside ASCII.
    for (QChar c : text)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F)
            return false;
    return true;
}

Credentials LoadCredentials(const SettingsStore& settings, SecretStore* secrets)
{
    Credentials c;
    // Any non-empty credential key in the settings file makes the settings file the source for all
    // three.
    const bool inSettings = !settings.Get(SettingKeys::InternetUserId).isEmpty()
        || !settings.Get(SettingKeys::InternetPassword).isEmpty() || !settings.Get(SettingKeys::AnsyoNo).isEmpty();
    if (inSettings || !secrets) {
        c.InternetUserId = UnscrambleCredential(settings.Get(SettingKeys::InternetUserId));
        c.InternetPassword = UnscrambleCredential(settings.Get(SettingKeys::InternetPassword));
        c.AnsyoNo = UnscrambleCredential(settings.Get(SettingKeys::AnsyoNo));
        return c;
    }
    auto read = [&](const QString& key, QString& value) {
        // Any answer other than Found leaves the value empty.
        if (secrets->Read(key, value) != SecretStore::Result::Found)
            value.clear();
    };
    read(kUserIdKey, c.InternetUserId);
    read(kPasswordKey, c.InternetPassword);
    read(kAnsyoNoKey, c.AnsyoNo);
    return c;
}

void SaveCredentials(SettingsStore& settings, SecretStore* secrets, const Credentials& c)
{
    // All three writes must succeed; at the first failure the rest are not tried and everything
    // goes scrambled into the settings file, which wins on the next load.
    if (secrets && secrets->Write(kUserIdKey, c.InternetUserId) && secrets->Write(kPasswordKey, c.InternetPassword)
        && secrets->Write(kAnsyoNoKey, c.AnsyoNo)) {
        settings.Remove(SettingKeys::InternetUserId);
        settings.Remove(SettingKeys::InternetPassword);
        settings.Remove(SettingKeys::AnsyoNo);
        return;
    }
    settings.Set(SettingKeys::InternetUserId, ScrambleCredential(c.InternetUserId));
    settings.Set(SettingKeys::InternetPassword, ScrambleCredential(c.InternetPassword));
    settings.Set(SettingKeys::AnsyoNo, ScrambleCredential(c.AnsyoNo));
}
