#include "common/linecursor.h"

#include "common/strutil.h"

#include <cstring>

bool LineCursor::next(QByteArrayView* line)
{
    if (p_ >= end_)
        return false;
    // The LF found last time stays good until the cursor passes it: files with lone CR line
    // ends are not searched to their end for every line.
    if (!lf_ || lf_ < p_) {
        const void* lf = std::memchr(p_, '\n', size_t(end_ - p_));
        lf_ = lf ? static_cast<const char*>(lf) : end_;
    }
    const void* cr = std::memchr(p_, '\r', size_t(lf_ - p_));
    const char* stop = cr ? static_cast<const char*>(cr) : lf_;
    *line = QByteArrayView(p_, stop - p_);
    p_ = stop;
    skipLineEnd();
    return true;
}

void LineCursor::skipLineEnd()
{
    if (p_ < end_) {
        if (*p_ == '\r' && p_ + 1 < end_ && p_[1] == '\n')
            ++p_;
        ++p_;
    }
}

bool LineCursor::skipPastLine(QByteArrayView mark)
{
    if (mark.isEmpty())
        return false;
    for (const char* from = p_; from < end_;) {
        const char* at = FindBytes(from, end_, mark);
        if (!at)
            return false;
        const QByteArrayView line = LineAround(p_, end_, at);
        const char* stop = line.data() + line.size();
        if (TrimBlanks(line) == mark) {
            p_ = stop;
            skipLineEnd();
            return true;
        }
        from = at + 1;
    }
    return false;
}

const char* FindBytes(const char* from, const char* end, QByteArrayView needle)
{
    const qsizetype n = needle.size();
    if (n == 0 || end - from < n)
        return n == 0 ? from : nullptr;
    qsizetype anchor = 0;
    while (anchor < n && ((needle[anchor] >= '0' && needle[anchor] <= '9') || needle[anchor] == ' '))
        ++anchor;
    if (anchor == n) // digits and blanks only: the C library's search
        return static_cast<const char*>(memmem(from, size_t(end - from), needle.data(), size_t(n)));
    const char key = needle[anchor];
    // Every start s in [from, end - n] has its key byte at s + anchor: those are tried in order.
    for (const char* p = from + anchor; p <= end - n + anchor;) {
        p = static_cast<const char*>(std::memchr(p, key, size_t(end - n + anchor + 1 - p)));
        if (!p)
            return nullptr;
        const char* start = p - anchor;
        if (std::memcmp(start, needle.data(), size_t(n)) == 0)
            return start;
        ++p;
    }
    return nullptr;
}

QByteArrayView LineAround(const char* begin, const char* end, const char* at)
{
    const char* start = at;
    while (start > begin && start[-1] != '\n' && start[-1] != '\r')
        --start;
    const char* stop = at;
    while (stop < end && *stop != '\n' && *stop != '\r')
        ++stop;
    return QByteArrayView(start, stop - start);
}
