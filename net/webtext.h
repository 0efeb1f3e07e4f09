#pragma once
// Page bytes to text: the race-information pages are UTF-8, the old odds pages EUC-JP. Both
// decoders are lenient by design: a broken sequence loses its bytes, it never stops the reader.
#include <QByteArray>
#include <QString>

// UTF-8 of one to three bytes per character; a leading byte-order mark is skipped; any byte
// that does not start a whole sequence (four-byte forms included) is dropped. Code points are
// not checked further.
QString Utf8ToText(const QByteArray& bytes);

// EUC-JP (JIS X 0208 and half-width katakana) through its code page 932 form. Half-width
// katakana become full-width one by one (a sound mark stays a character of its own); a last
// lone byte is taken by itself.
QString EucToText(const QByteArray& bytes);
