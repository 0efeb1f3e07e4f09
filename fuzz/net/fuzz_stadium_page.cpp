// The stadium page reader on any bytes, written into a scratch stadium data file.
#include "fuzzsupport.h"
#include "net/stadiumpage.h"
#include "platform/inifile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString page = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = fuzz::ScratchDir() + QStringLiteral("/KDATA.QVL");
    QFile::remove(path);
    const StadiumFile file{path, QStringLiteral("http://127.0.0.1:8080"), QDate(2024, 4, 2)};
    // Stadium 01 (the period rule) and a later one on the same page.
    for (int start : {1, 24}) {
        int pos = start;
        const int next = ReadStadiumPage(pos, page, file);
        const bool read = pos != start;
        if (next < kStadiumPageBroken || next == 1 || next > 24)
            std::abort();
        if (read != (next >= 2 || (start == 24 && pos == 25)))
            std::abort(); // advanced exactly when the page was written
        if (read && cIniFile::MyGetString(path, StadiumSection(start), QStringLiteral("LastUpdate"), {}) != QLatin1String("2024/04/02"))
            std::abort(); // a value of the page broke the file's structure
        if (!read && start == 1 && QFile::exists(path))
            std::abort(); // a page not read writes nothing
    }
    return 0;
}
