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
        // memmem: the C library's search is several times faster here than a generic one.
        const void* hit = memmem(from, size_t(end_ - from), mark.data(), size_t(mark.size()));
        if (!hit)
            return false;
        const char* at = static_cast<const char*>(hit);
        const char* start = at;
        while (start > p_ && start[-1] != '\n' && start[-1] != '\r')
            --start;
        const char* stop = at + mark.size();
        while (stop < end_ && *stop != '\n' && *stop != '\r')
            ++stop;
        if (TrimBlanks(QByteArrayView(start, stop - start)) == mark) {
            p_ = stop;
            skipLineEnd();
            return true;
        }
        from = at + 1;
    }
    return false;
}
