// Both page decoders on any bytes: no crash, and plain ASCII passes through unchanged.
#include "net/webtext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString utf8 = Utf8ToText(bytes);
    const QString euc = EucToText(bytes);
    bool ascii = true;
    for (const char c : bytes)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii && (utf8 != QString::fromLatin1(bytes) || euc != QString::fromLatin1(bytes)))
        std::abort();
    if (utf8.size() > bytes.size())
        std::abort(); // never more characters than bytes
    return 0;
}
