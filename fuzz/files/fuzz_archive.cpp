// LZH archive extraction: every member, and a mask, into a folder that is emptied before each
// run. Whatever the headers say, nothing may be written outside that folder.
#include "fuzzsupport.h"
#include "platform/archive.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = fuzz::WriteInput(QStringLiteral("input.lzh"), data, size);
    const QString target = fuzz::ScratchDir() + QStringLiteral("/out/sub");
    QDir(fuzz::ScratchDir() + QStringLiteral("/out")).removeRecursively();
    if (!QDir().mkpath(target))
        std::abort();
    (void)ExtractArchive(input, target);
    (void)ExtractArchive(input, target, QStringLiteral("*.TXT"));

    // The scratch folder holds the input and out/sub only.
    const QStringList top = QDir(fuzz::ScratchDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const QStringList out = QDir(fuzz::ScratchDir() + QStringLiteral("/out"))
                                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (top != QStringList{QStringLiteral("input.lzh"), QStringLiteral("out")} || out != QStringList{QStringLiteral("sub")})
        std::abort();
    return 0;
}
