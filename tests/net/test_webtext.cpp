/*
 * Checks Utf8ToText and EucToText against short hex byte strings, each table row naming the case
 * it covers. Utf8ToText skips a leading byte-order mark and drops cut, stray and four-byte
 * sequences, but passes surrogates and overlong forms through unchecked. EucToText decodes through
 * code page 932, including half-width katakana and rows past 0x5E, and still returns text for lone
 * or unsupported trailing bytes.
 */
#include "net/webtext.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    QString text;
};

// Builds expected strings from UTF-8 source literals.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

TEST(Utf8ToText, DecodesAndDropsBrokenSequences)
{
    // A dropped sequence leaves no replacement character: the four-byte case gives an empty
    // string. A mark that is not at the front is kept as U+FEFF.
    const DecodeCase cases[] = {
        {"byte-order mark skipped", QByteArray::fromHex("EFBBBF41"), u("A")},
        {"three-byte character", QByteArray::fromHex("41E38182"), u("Aあ")},
        {"sequence cut by the end", QByteArray::fromHex("41E381"), u("A")},
        {"stray lead byte", QByteArray::fromHex("C041"), u("A")},
        {"four-byte form dropped", QByteArray::fromHex("F09F9880"), u("")},
        {"two-byte character", QByteArray::fromHex("C2A9"), u("©")},
        {"lead broken by ASCII, ASCII kept", QByteArray::fromHex("E34142"), u("AB")},
        {"mark only in front", QByteArray::fromHex("41EFBBBF"), QString(QChar(char16_t(0xFEFF))).prepend(QLatin1Char('A'))},
        {"empty", QByteArray(), u("")},
        {"lone continuation bytes", QByteArray::fromHex("80BF41"), u("A")},
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(Utf8ToText(c.bytes), c.text) << c.name;
}

TEST(Utf8ToText, SurrogatesAndOverlongFormsPass)
{
    // Code points are not checked: ED A0 80 is U+D800, E0 80 80 an overlong zero.
    EXPECT_EQ(Utf8ToText(QByteArray::fromHex("EDA080")).at(0).unicode(), 0xD800);
    EXPECT_EQ(Utf8ToText(QByteArray::fromHex("E08080")).at(0).unicode(), 0);
}

TEST(EucToText, DecodesThroughCodePage932)
{
    // The two-byte 8E form gives the full-width katakana, and a following sound-mark byte stays a
    // separate character rather than being combined.
    const DecodeCase cases[] = {
        {"hiragana", QByteArray::fromHex("A4A2"), u("あ")},
        {"half-width katakana widened", QByteArray::fromHex("8EB1"), u("ア")},
        {"sound mark kept apart", QByteArray::fromHex("8EB68EDE"), u("カ゛")},
        {"ASCII then kanji", QByteArray::fromHex("41B0A1"), u("A亜")},
        {"even row", QByteArray::fromHex("B4C1"), u("漢")},
        {"odd row, cell past 0x5F", QByteArray::fromHex("A5F3"), u("ン")},
        {"row past 0x5E (lead byte 0xE0 and up)", QByteArray::fromHex("E0A1"), u("燹")},
        {"full-width digit", QByteArray::fromHex("A3B1"), u("１")},
        {"lone last ASCII byte", QByteArray::fromHex("A4A241"), u("あA")},
        {"empty", QByteArray(), u("")},
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(EucToText(c.bytes), c.text) << c.name;
}

TEST(EucToText, OddBytesNeverStopTheDecoder)
{
    // A lone last byte and the unsupported three-byte form give something, never a crash.
    EXPECT_EQ(EucToText(QByteArray::fromHex("41A4")).left(1), u("A"));
    EXPECT_EQ(EucToText(QByteArray::fromHex("8FB0A1A141")).right(1), u("A"));
    // A lone 8E lead byte still gives exactly one character.
    EXPECT_EQ(EucToText(QByteArray::fromHex("8E")).size(), 1);
    // Zero and 0xFF bytes do not make the result empty.
    EXPECT_FALSE(EucToText(QByteArray::fromHex("0080FF00")).isEmpty());
}
