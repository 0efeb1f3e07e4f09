// The stadium index page reader on any bytes, written into a scratch stadium data file.
#include "fuzzsupport.h"
#include "net/stadiumpage.h"
#include "platform/inifile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString page = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = fuzz::ScratchDir() + QStringLiteral("/KDATA.QVL");
    QFile::remove(path);
    const StadiumFile file{path, QStringLiteral("http://127.0.0.1:8080"), QDate(2024, 4, 2)};
    const int written = ReadStadiumIndexPage(page, file);
    if (written < 0 || written > 24 || (written == 0 && QFile::exists(path)))
        std::abort();
    int found = 0;
    for (int code = 1; code <= 24; ++code) {
        const QString url = cIniFile::MyGetString(path, StadiumSection(code), QStringLiteral("Url"), {});
        if (!url.isEmpty() && !url.startsWith(QLatin1String("http://")))
            std::abort(); // only plain http addresses are kept
        found += url.isEmpty() ? 0 : 1;
    }
    if (found > written)
        std::abort();
    return 0;
}
