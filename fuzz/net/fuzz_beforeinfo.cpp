// The before-race reader on any page, against the race program of stadium 24, 25 July 2026.
#include "net/beforeinfo.h"
#include "datafiles/bangumifile.h"
#include "platform/programfolder.h"
#include "platform/ui.h"
#include "net/webtext.h"
#include "platform/fileio.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Fixture with a temporary folder that holds a copy of the test program file, loaded for stadium
// "24". Members are built in declaration order, and the order matters: folder needs dir's path,
// and bangumi needs folder.
struct Program {
    QTemporaryDir dir;
    ProgramFolder folder{dir.path()};
    cBangumiFile bangumi{folder};
    Program()
    {
        QByteArray program;
        ReadFileBytes(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/net/BANGUMI.QVL"), &program);
        WriteFileAtomic(dir.filePath(QStringLiteral("BANGUMI.QVL")), program);
        (void)bangumi.FileLoad(QStringLiteral("24"));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first call and never freed, so the fixture and its folder outlive every run.
    static Program* program = new Program; // kept for the whole run
    const QString text = Utf8ToText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    // Seven value-initialised slots each. Race 4 is parsed and the outputs are discarded, so only
    // a crash or a sanitizer report counts.
    std::array<ExhibitionRecord, 7> ex{};
    std::array<StartExhibitionRecord, 7> st{};
    BeforeInfoParse(text, 4, program->bangumi, ex, st);
    return 0;
}
