#pragma once
// The three internet-voting credentials: their scrambled form in the settings file and their
// place in the desktop's secret store.
//
// The scrambling only keeps the numbers from being readable at a glance; it is not encryption.
// Where a secret store answers, the credentials live there and none is written to the settings
// file; credentials found scrambled in the settings file move to the store on the next save.
#include "platform/secretstore.h"

#include <QString>
#include <functional>

class SettingsStore;

inline const QString CredentialOffsetKey = QStringLiteral("K7TQ2MX9VD");
inline const QString CredentialLengthKey = QStringLiteral("H4WN8CZR1E");

// A whole number drawn from lo..hi (both included).
using CredentialRandom = std::function<int(int lo, int hi)>;
int SystemCredentialRandom(int lo, int hi);

// Blocks of 10 characters, each a group "d pairs fillers length-key"; the group of the last
// block comes first, groups are joined by single blanks. Empty for empty text. A line feed is
// left out of the pairs (it still counts in the block's length).
QString ScrambleCredential(const QString& text, const CredentialRandom& random = SystemCredentialRandom);
// The plain text of a scrambled credential; empty for empty text. Text that was never
// scrambled gives some text (an unusable credential), never a failure.
QString UnscrambleCredential(const QString& text);

// Characters a credential may hold: printable ASCII without the blank (every one of them
// comes back unchanged from the scrambling).
bool IsCredentialText(const QString& text);

struct Credentials {
    QString InternetUserId;   // 加入者番号
    QString InternetPassword; // 認証番号
    QString AnsyoNo;          // 暗証番号
    bool operator==(const Credentials&) const = default;
};

// Start-up: credentials still in the settings file (scrambled) win, since they are newer than
// anything in the store; otherwise the store's. Missing ones are empty.
Credentials LoadCredentials(const SettingsStore& settings, SecretStore* secrets);
// Into the secret store when it takes all three (the settings keys are then removed), else
// scrambled into the settings file.
void SaveCredentials(SettingsStore& settings, SecretStore* secrets, const Credentials& credentials);
