/*
 * Wraps a QSettings INI file that is kept readable and writable by its owner only. Every setter
 * writes through QSettings and then calls flush, which syncs the file to disk and resets its
 * permissions. Getters convert the stored text here and fall back to the caller's default on
 * anything unusable. The Setting overloads pass a table entry's section, key and default through
 * to these.
 */
#include "platform/settingsstore.h"

#include "common/product.h"
#include "common/strutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

SettingsStore::SettingsStore(const QString& filePath) : path_(filePath)
{
    // The folder must exist before the empty file below can be created in it.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    if (!QFileInfo::exists(path_)) {
        // Created owner-only before anything is written; rewrites keep the permissions.
        QFile f(path_);
        // The file is created while still empty, so its owner-only permissions are set before any
        // value reaches it.
        if (f.open(QIODevice::WriteOnly))
            f.close();
        QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    settings_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::DefaultPath()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QLatin1Char('/') + kSettingsApplication + QLatin1Char('/') + kSettingsApplication
        + QStringLiteral(".ini");
}

static QString keyOf(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}

QString SettingsStore::GetString(const QString& section, const QString& key, const QString& defaultValue) const
{
    // An absent key gives an invalid QVariant; a key stored with an empty value returns that empty
    // text, not the default.
    const QVariant v = settings_->value(keyOf(section, key));
    if (!v.isValid())
        return defaultValue;
    return v.toString();
}

bool TextToBool(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    *ok = true;
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // A text that IsNumeric accepts is true when its value is not zero.
    if (IsNumeric(t))
        return t.toDouble() != 0.0;
    *ok = false;
    return false;
}

bool SettingsStore::GetBool(const QString& section, const QString& key, bool defaultValue) const
{
    if (!Contains(section, key))
        return defaultValue;
    bool ok = false;
    const bool b = TextToBool(GetString(section, key), &ok);
    // A value such as "yes" reads as the default, not as false.
    return ok ? b : defaultValue;
}

int SettingsStore::GetInt(const QString& section, const QString& key, int defaultValue) const
{
    if (!Contains(section, key))
        return defaultValue;
    const QString t = GetString(section, key).trimmed();
    if (!IsNumeric(t))
        return defaultValue;
    const double d = t.toDouble();
    // Out-of-range numbers are refused, not clamped, so 3000000000 falls back to the default.
    if (d < -2147483648.0 || d > 2147483647.0)
        return defaultValue;
    return static_cast<int>(RoundHalfEven(d));
}

bool SettingsStore::Contains(const QString& section, const QString& key) const
{
    return settings_->contains(keyOf(section, key));
}

void SettingsStore::SetString(const QString& section, const QString& key, const QString& value)
{
    settings_->setValue(keyOf(section, key), value);
    flush();
}

void SettingsStore::SetBool(const QString& section, const QString& key, bool value)
{
    // Written as "True"/"False", which TextToBool reads back in any case.
    SetString(section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void SettingsStore::SetInt(const QString& section, const QString& key, int value)
{
    SetString(section, key, QString::number(value));
}

void SettingsStore::Remove(const QString& section, const QString& key)
{
    settings_->remove(keyOf(section, key));
    flush();
}

void SettingsStore::flush()
{
    settings_->sync();
    // Resetting the permissions after every sync keeps the file owner-only, whatever the write did
    // to them.
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool SettingsStore::Get(const BoolSetting& setting) const
{
    return GetBool(setting.section.toString(), setting.key.toString(), setting.defaultValue);
}

int SettingsStore::Get(const IntSetting& setting) const
{
    return GetInt(setting.section.toString(), setting.key.toString(), setting.defaultValue);
}

QString SettingsStore::Get(const TextSetting& setting) const
{
    return Get(setting, setting.defaultValue.toString());
}

QString SettingsStore::Get(const TextSetting& setting, const QString& defaultValue) const
{
    return GetString(setting.section.toString(), setting.key.toString(), defaultValue);
}

QString SettingsStore::GetText(const IntSetting& setting) const
{
    // No number check is made here: a stored "abc" comes back as "abc", and only a missing key
    // yields the default's digits, such as "9000" for Height.
    return GetString(setting.section.toString(), setting.key.toString(), QString::number(setting.defaultValue));
}

void SettingsStore::Set(const BoolSetting& setting, bool value)
{
    SetBool(setting.section.toString(), setting.key.toString(), value);
}

void SettingsStore::Set(const IntSetting& setting, int value)
{
    SetInt(setting.section.toString(), setting.key.toString(), value);
}

void SettingsStore::Set(const TextSetting& setting, const QString& value)
{
    SetString(setting.section.toString(), setting.key.toString(), value);
}
