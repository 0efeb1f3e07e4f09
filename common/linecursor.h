#pragma once
// The one way lines of file bytes are walked: CR LF, a lone LF or a lone CR ends a line; a
// last line without a line end counts, the empty piece after a final line end does not. The
// lines are views into the bytes, which must outlive the cursor.
#include <QByteArray>
#include <QByteArrayView>

class LineCursor {
public:
    explicit LineCursor(QByteArrayView bytes) : LineCursor(bytes.data(), bytes.data() + bytes.size()) {}
    LineCursor(const char* begin, const char* end) : p_(begin), end_(end) {}

    // The next line without its line end; false at the end of the bytes.
    bool next(QByteArrayView* line);
    bool atEnd() const { return p_ >= end_; }
    // Where the next line starts.
    const char* position() const { return p_; }

    // Moves behind the next line that, without its surrounding half-width blanks, is `mark`;
    // false (the cursor unmoved) when there is none. The mark is searched in the whole rest
    // at once and only the lines holding it are checked, so long files are skipped quickly.
    bool skipPastLine(QByteArrayView mark);

private:
    void skipLineEnd();

    const char* p_;
    const char* end_;
    const char* lf_ = nullptr; // the LF last looked up (end_ when none); stale once p_ is past it
};

// The line of [begin, end) that holds `at`, without its line end.
QByteArrayView LineAround(const char* begin, const char* end, const char* at);

// Where `needle` first occurs in [from, end), nullptr when nowhere: memmem's answer. Digits and
// blanks fill these files while a marker's letters are rare, so the search looks for the
// needle's first other byte with memchr and compares only there.
const char* FindBytes(const char* from, const char* end, QByteArrayView needle);
