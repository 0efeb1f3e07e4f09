#pragma once
// The per-user settings store: sections and keys of text values under the application name
// "Quorvel6". Booleans are stored as "True"/"False", integers in decimal. The file holds the
// scrambled credentials, so it is kept readable by its owner only.
#include "platform/settingkeys.h"

#include <QString>
#include <memory>

class QSettings;

class SettingsStore {
public:
    // The per-user file (~/.config/Quorvel6/Quorvel6.ini), or the given file (tests).
    explicit SettingsStore(const QString& filePath = DefaultPath());
    ~SettingsStore();

    static QString DefaultPath();
    QString filePath() const { return path_; }

    QString GetString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // Wrong-typed values read as the default.
    bool GetBool(const QString& section, const QString& key, bool defaultValue) const;
    int GetInt(const QString& section, const QString& key, int defaultValue) const;
    bool Contains(const QString& section, const QString& key) const;

    void SetString(const QString& section, const QString& key, const QString& value);
    void SetBool(const QString& section, const QString& key, bool value);
    void SetInt(const QString& section, const QString& key, int value);
    void Remove(const QString& section, const QString& key);

    // The same through the table of settings (platform/settingkeys.h), with its defaults.
    bool Get(const BoolSetting& setting) const;
    int Get(const IntSetting& setting) const;
    QString Get(const TextSetting& setting) const;
    // A text whose default depends on the machine (a folder).
    QString Get(const TextSetting& setting, const QString& defaultValue) const;
    // The stored text of a number as it is, or the default's digits when missing.
    QString GetText(const IntSetting& setting) const;
    template <class T>
    bool Contains(const Setting<T>& setting) const
    {
        return Contains(setting.section.toString(), setting.key.toString());
    }
    void Set(const BoolSetting& setting, bool value);
    void Set(const IntSetting& setting, int value);
    void Set(const TextSetting& setting, const QString& value);
    template <class T>
    void Remove(const Setting<T>& setting)
    {
        Remove(setting.section.toString(), setting.key.toString());
    }

private:
    void flush();
    QString path_;
    std::unique_ptr<QSettings> settings_;
};

// Text-to-boolean conversion of a stored value: "True"/"False" (any case) or a number
// (non-zero is true); nullopt-like false with ok=false for anything else.
bool TextToBool(const QString& text, bool* ok);
