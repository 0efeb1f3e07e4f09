// INI files: the lookups the program makes (stadium data sections "nn#", user index slots)
// and the names found in the input itself, then a value written and read back.
#include "common/cp932.h"
#include "fuzzsupport.h"
#include "platform/inifile.h"

#include <QStringList>

namespace {

// Section and key names as the reader would see them (the first two of each).
void NamesIn(const QByteArray& bytes, QStringList& sections, QStringList& keys)
{
    for (const QString& line : DecodeLines(bytes)) {
        const QString t = line.trimmed();
        if (t.size() >= 2 && t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            if (sections.size() < 4)
                sections.append(t.mid(1, t.size() - 2));
        } else if (const qsizetype eq = t.indexOf(QLatin1Char('=')); eq > 0 && keys.size() < 4) {
            keys.append(t.left(eq));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString input = fuzz::WriteInput(QStringLiteral("KDATA.QVL"), bytes);

    QStringList sections{QStringLiteral("01#"), QStringLiteral("UserSisu1")};
    QStringList keys{QStringLiteral("6-6"), QStringLiteral("Equation")};
    NamesIn(bytes, sections, keys);
    for (const QString& s : sections) {
        for (const QString& k : keys) {
            (void)cIniFile::MyGetString(input, s, k, QStringLiteral("-"));
            (void)cIniFile::MyGetInteger(input, s, k, -1);
        }
    }

    // A value written under names taken from the file reads back as written.
    const QString value = QStringLiteral("値 1");
    const QString& section = sections.back();
    const QString& key = keys.back();
    // Names holding bytes that are no CP932 text cannot be written back as they were read.
    const auto roundTrips = [](const QString& name) { return Cp932ToText(TextToCp932(name)) == name; };
    if (!section.trimmed().isEmpty() && !key.trimmed().isEmpty() && roundTrips(section) && roundTrips(key)) {
        if (!cIniFile::MySetString(input, section, key, value))
            std::abort();
        if (cIniFile::MyGetString(input, section, key, QString()) != value)
            std::abort();
    }
    (void)cIniFile::MyDeleteKey(input, sections.front(), keys.front());
    (void)cIniFile::MyDeleteSection(input, sections.front());
    return 0;
}
