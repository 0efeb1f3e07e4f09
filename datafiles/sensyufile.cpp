/*
 * Loads the racer file, a text file of fixed-width CP932 records with one racer per non-blank
 * line, and answers per-racer questions by registration number. Two layouts exist: rev 0 reads 410
 * bytes of a line and any other rev reads 403, with the later fields at shifted positions. A load
 * either reads the file and parses the records it needs now, or copies records from an Image that
 * ReadImage parsed once. Each load fills slots, takes the file-wide year, half and dates from the
 * last record whose parse reached them, and sorts an index of slots for lookup. Every getter goes
 * through find, and a failed load leaves one empty slot.
 */
#include "datafiles/sensyufile.h"

#include "common/cp932.h"
#include "common/errors.h"
#include "common/linecursor.h"
#include "common/strutil.h"
#include "platform/fileio.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <string_view>
#include <unordered_map>

namespace {

// Title of every failure this file returns: a missing file, or a run-time error caught by
// guardedFill.
const QString kReadErrorTitle = QStringLiteral("選手ファイル読み取りエラー");

// Bytes a layout reads; the fan handbook's trailing home prefecture (bytes 411-416) is not used.
constexpr int kRecordBytes = 410;
constexpr int kOldRecordBytes = 403;
// Stored as textEnd when every field was read, so text() cuts every text field.
constexpr int kParsedToTheEnd = std::numeric_limits<int>::max();

// Text fields: the same positions in both layouts.
constexpr int kNoAt = 1, kNameKanjiAt = 5, kNameKanaAt = 21, kBirthplaceAt = 36, kClassAt = 40, kBirthAt = 42,
              kBloodAt = 57, kClassOld1At = 161, kClassOld2At = 163, kClassOld3At = 165;

// A parse stops at the first numeric field that is not a number (its byte position).
struct ParseStop {
    // The stop position becomes the racer's textEnd: text fields starting at or after this byte
    // read as empty.
    int position;
};

// Cuts numeric fields from the CP932 bytes of one record by 1-based byte positions. Bytes
// past the end of a short record read as nothing.
class Cutter {
public:
    // `size` is the record's length already capped at the layout's byte count, so no field reaches
    // past what recordLines kept.
    Cutter(const char* data, int size) : p_(data), n_(size) {}

    // 16-bit integer, rounded half to even like every conversion to an integer.
    qint16 integer(int start, int width) const
    {
        // Fields of at most four plain digits take the fast path. Others are rounded, e.g. " 2.5"
        // gives 2, and a value outside 16 bits, such as "99999" in a 5-byte field, stops the
        // parse.
        int plain;
        if (digits(start, width, &plain))
            return qint16(plain); // at most 4 digits: always in range
        // Under the default rounding mode nearbyint rounds halves to the even neighbour: 2.5 gives
        // 2, 3.5 gives 4.
        const double v = std::nearbyint(number(start, width));
        // Written as a negated range test so that a NaN also stops the parse.
        if (!(v >= -32768.0 && v <= 32767.0))
            throw ParseStop{start};
        return qint16(v);
    }

    // Single-precision field divided by a scale.
    float real(int start, int width, float scale) const
    {
        // Example: "0678" at scale 100 reads 6.78, and "  55" at scale 10 reads 5.5.
        int plain;
        if (digits(start, width, &plain))
            return float(plain) / scale;
        // A number too large for a float becomes infinite and stops the parse like text.
        const float v = float(number(start, width));
        if (!std::isfinite(v))
            throw ParseStop{start};
        return v / scale;
    }

private:
    // Blanks and plain digits are nearly every field: read them without decoding.
    bool digits(int start, int width, int* value) const
    {
        // Only a field lying wholly inside the record qualifies. Leading blanks, then at least one
        // digit, then only trailing blanks: " 12 " gives 12, while "1 2" and an all-blank field
        // fall back to number().
        const int from = start - 1;
        if (width > 4 || from + width > n_)
            return false;
        const char* f = p_ + from;
        int i = 0;
        while (i < width && f[i] == ' ')
            ++i;
        const int first = i;
        int v = 0;
        // The unsigned subtraction wraps bytes below '0' to large values, so one comparison tests
        // for 0-9.
        while (i < width && unsigned(f[i] - '0') <= 9u)
            v = v * 10 + (f[i++] - '0');
        if (i == first)
            return false;
        while (i < width && f[i] == ' ')
            ++i;
        *value = v;
        return i == width;
    }

    // Anything else (signs, decimals, exponents, wide blanks) goes the general way.
    double number(int start, int width) const
    {
        const int from = start - 1;
        // A field starting past the record's end decodes from zero bytes, and one overlapping the
        // end is cut at it.
        const char* f = p_ + std::min(from, n_);
        const int len = std::max(0, std::min(width, n_ - from));
        const QString t = Cp932ToText(f, len);
        if (!IsNumeric(t))
            throw ParseStop{start};
        return CDbl(t);
    }

    const char* p_;
    int n_;
};

// Decoded text of a field cut from record bytes.
QString FieldText(const char* record, int length, int start, int width)
{
    // Empty when the field starts past the record. Otherwise it is cut at the record's end, so a
    // short record gives a shorter text.
    const int from = start - 1;
    if (from >= length)
        return {};
    return Cp932ToText(record + from, std::min(width, length - from));
}

// Spaces, tabs and the Ctrl-Z end-of-file byte count as blank, so a trailing Ctrl-Z line is no
// record.
bool isBlankLine(const char* p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (p[i] != ' ' && p[i] != '\t' && p[i] != '\x1A')
            return false;
    return true;
}

struct Line {
    qsizetype start;
    int length; // bytes the layout can read (the rest of a longer line is never used)
};

// Non-blank lines of the file.
std::vector<Line> recordLines(const QByteArray& bytes, int recordBytes)
{
    std::vector<Line> lines;
    // The capacity is only a guess of one record per 410 bytes plus a line break. More or fewer
    // lines still work.
    lines.reserve(size_t(bytes.size() / (kRecordBytes + 8) + 1));
    LineCursor cursor(bytes);
    QByteArrayView line;
    while (cursor.next(&line)) {
        // The start is kept as an offset, not a pointer, because the bytes are copied into the
        // Image and into bytes_, and an offset stays valid in each copy.
        if (!line.isEmpty() && !isBlankLine(line.data(), line.size()))
            lines.push_back({line.data() - bytes.constData(), int(std::min<qsizetype>(line.size(), recordBytes))});
    }
    return lines;
}

// The registration number bytes of a record: its first 4 bytes.
inline std::string_view keyOf(const char* record, int length)
{
    // Keys compare as bytes, so ascending order matches numeric order only for keys of equal
    // width: "999" sorts after "1234".
    return std::string_view(record, size_t(std::min(4, length)));
}

// An ASCII number as bytes; false for text that no 4-byte field can hold as ASCII.
bool asciiKey(const QString& no, char (&buf)[4], std::string_view* key)
{
    // A number longer than four characters, or one with a non-ASCII character, cannot be compared
    // as raw bytes, so callers fall back to comparing decoded text. The key views the caller's buf
    // and lives only as long as it does.
    if (no.size() > 4)
        return false;
    for (qsizetype i = 0; i < no.size(); ++i) {
        const char16_t u = no.at(i).unicode();
        if (u >= 0x80)
            return false;
        buf[i] = char(u);
    }
    *key = std::string_view(buf, size_t(no.size()));
    return true;
}

} // namespace

// Values of the whole file, overwritten by each record whose parse reaches them, so the last such
// record in fill order wins. ymdRecord points into the bytes, so the dates are decoded once, after
// the fill.
struct cSensyuFile::FileLevel {
    int nen = 0;
    int ki = 0;
    const char* ymdRecord = nullptr; // last record parsed up to its dates
    int ymdLength = 0;
};

Status cSensyuFile::FileLoad(const QString& strFileName, const QStringList& vntSensyuNo, int intRev)
{
    return load(strFileName, &vntSensyuNo, intRev);
}

Status cSensyuFile::FileLoadOld2(const QString& strFileName, const QStringList& vntSensyuNo)
{
    return load(strFileName, &vntSensyuNo, 2);
}

Status cSensyuFile::FileLoadAll(const QString& strFileName, int intRev)
{
    return load(strFileName, nullptr, intRev);
}

// The memo is cleared with the slots because its cached answers are slot positions of the old
// model.
void cSensyuFile::reset(int slotCount)
{
    bytes_.clear();
    slots_.assign(size_t(slotCount), Racer{});
    index_.clear();
    memo_.clear();
    nen_ = 0;
    ki_ = 0;
    lastYoseiKi_ = 0;
    ymdStart_.clear();
    ymdEnd_.clear();
}

// Read once and shared read-only, so many loads of different racer lists skip reading and parsing
// the file again.
struct cSensyuFile::Image {
    QByteArray bytes;
    std::vector<Line> lines;
    int rev = 0;
    bool ascending = true; // by registration number
    // Every record parsed once, as a load would parse it, with what its parse gives the file's
    // own values (the period of the last record reaching them): loads from the image copy them.
    std::vector<Racer> parsed;
    // Bit 0 is set when the record's parse reached the year, bit 1 when it reached the half (and
    // with it the date fields).
    std::vector<uint8_t> setsLevel; // bit 0: the period's year, bit 1: its half and dates
};

namespace {

cSensyuFile::Image makeImage(const QByteArray& bytes, int rev)
{
    // The layout's byte count caps each line here, as load() does, so images and direct loads see
    // the same records.
    cSensyuFile::Image image{bytes, recordLines(bytes, rev != 0 ? kOldRecordBytes : kRecordBytes), rev, true, {}, {}};
    const char* data = bytes.constData();
    const auto& lines = image.lines;
    // The check stops at the first pair out of order. Equal neighbours still count as ascending,
    // and a file of zero or one line is ascending.
    for (size_t j = 1; j < lines.size() && image.ascending; ++j)
        image.ascending = !(keyOf(data + lines[j].start, lines[j].length) < keyOf(data + lines[j - 1].start, lines[j - 1].length));
    return image;
}

} // namespace

// Returns null when the file is missing, cannot be read, or memory runs out. A field that is not a
// number is no failure: parseRecord stops that record there.
std::shared_ptr<const cSensyuFile::Image> cSensyuFile::ReadImage(const QString& fileName, int rev)
{
    QByteArray bytes;
    if (!QFileInfo(fileName).isFile() || !ReadFileBytes(fileName, &bytes))
        return nullptr;
    try {
        Image image = makeImage(bytes, rev);
        const char* data = image.bytes.constData();
        image.parsed.resize(image.lines.size());
        image.setsLevel.resize(image.lines.size());
        for (size_t j = 0; j < image.lines.size(); ++j) {
            // The year starts at INT_MIN, a value no 2- or 4-digit field yields, so a record whose
            // parse reached the year is told apart even when its year is 0.
            FileLevel level;
            level.nen = std::numeric_limits<int>::min();
            parseLine(data, image.lines[j].start, image.lines[j].length, rev, image.parsed[j], &level);
            image.setsLevel[j] = uint8_t((level.nen != std::numeric_limits<int>::min() ? 1 : 0) | (level.ymdRecord ? 2 : 0));
        }
        return std::make_shared<const Image>(std::move(image));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The same result as a list load of the image's file, without reading or parsing it again.
Status cSensyuFile::FileLoad(const Image& image, const QStringList& vntSensyuNo)
{
    return guardedFill([&] { fillFrom(image, &vntSensyuNo); });
}

// A missing file is reported without an error number, unlike the run-time errors of guardedFill.
Status cSensyuFile::load(const QString& fileName, const QStringList* numbers, int rev)
{
    if (!QFileInfo(fileName).isFile()) {
        reset(1);
        return Failure{0, QStringLiteral("ファイルが見つかりません。") + QStringLiteral("\r\n") + fileName,
                       kReadErrorTitle};
    }
    return guardedFill([&] {
        QByteArray bytes;
        if (!ReadFileBytes(fileName, &bytes))
            RaiseError(ErrFileAccess);
        fillFrom(makeImage(bytes, rev), numbers);
    });
}

// A failed fill leaves one empty slot and reports the error with its number.
Status cSensyuFile::guardedFill(const std::function<void()>& fill)
{
    // Any run-time error or memory exhaustion inside the fill is caught here, whatever partial
    // slots it left.
    int errorNumber = 0;
    QString description;
    try {
        fill();
        return {};
    } catch (const QvError& e) {
        errorNumber = e.number();
        description = e.description();
    } catch (const std::bad_alloc&) {
        errorNumber = ErrOutOfMemory;
        description = ErrorDescription(ErrOutOfMemory);
    }
    // The partially filled model is discarded. Error 9 reads as its description followed by
    // "\r\n(Error code:9)".
    reset(1);
    return Failure{errorNumber,
                   description + QStringLiteral("\r\n") + QStringLiteral("(Error code:") + QString::number(errorNumber)
                       + QLatin1Char(')'),
                   kReadErrorTitle};
}

// Throws QvError as the load reports it.
void cSensyuFile::fillFrom(const Image& image, const QStringList* numbers)
{
    const QByteArray& bytes = image.bytes;
    const int rev = image.rev;
    const std::vector<Line>& lines = image.lines;
    // An empty file is error 9 and becomes a read failure through guardedFill.
    if (lines.empty())
        RaiseError(ErrIndexOutOfRange); // no record to take the file's last training class from
    const char* data = bytes.constData();

    // Records parsed when the image was read are copied, with what their parse set.
    const bool parsed = image.parsed.size() == lines.size();

    // The last record belongs to the most recently registered racer.
    Racer last;
    // The last line is parsed without a FileLevel, so it only supplies lastYoseiKi_ and never
    // changes the file-wide values.
    if (parsed)
        last = image.parsed.back();
    else
        parseRecord(data + lines.back().start, lines.back().length, rev, last, nullptr);

    FileLevel level;
    // `line` must be an element of `lines`: its position is found from its address. A copied
    // record updates the file-wide values exactly as parsing it would have, using the bits stored
    // at image time.
    auto fill = [&](Racer& r, const Line& line) {
        const size_t j = size_t(&line - lines.data());
        if (parsed) {
            r = image.parsed[j];
            if (image.setsLevel[j] & 1)
                level.nen = r.nen;
            if (image.setsLevel[j] & 2) {
                level.ki = r.ki;
                level.ymdRecord = data + line.start;
                level.ymdLength = line.length;
            }
            return;
        }
        parseLine(data, line.start, line.length, rev, r, &level);
    };
    if (!numbers) {
        // Slot counts are ints, so a file with more lines than an int holds is an overflow error.
        if (lines.size() > size_t(std::numeric_limits<int>::max()))
            RaiseError(ErrOverflow);
        // Without a list, slot i holds line i in file order.
        reset(int(lines.size()));
        for (size_t i = 0; i < lines.size(); ++i)
            fill(slots_[i], lines[i]);
    } else {
        // Slot i answers list entry i. A number that is not found leaves its slot empty. A number
        // listed twice fills two slots with the same record.
        reset(int(numbers->size()));
        auto key = [&](size_t j) { return keyOf(data + lines[j].start, lines[j].length); };
        // The file is in ascending order, so the first line of a number is found by halving;
        // a file out of order is searched through a table instead. Either way the list
        // itself may be in any order.
        const bool ascending = image.ascending;
        std::unordered_map<std::string_view, int> firstLine;
        // The table is built only for an unordered file and a non-empty list. emplace keeps the
        // first line of a number when the file repeats it.
        if (!ascending && !numbers->isEmpty()) {
            firstLine.reserve(lines.size());
            for (size_t j = 0; j < lines.size(); ++j)
                firstLine.emplace(key(j), int(j));
        }
        for (qsizetype i = 0; i < numbers->size(); ++i) {
            const QString& no = numbers->at(i);
            qsizetype found = -1;
            char buf[4];
            std::string_view want;
            if (asciiKey(no, buf, &want)) {
                if (ascending) {
                    // Binary search for the first key not below the wanted one. For keys "3001",
                    // "3005", "3005", "3010" and want "3005", lo ends at 1, the first of the pair.
                    size_t lo = 0, hi = lines.size();
                    while (lo < hi) {
                        const size_t mid = lo + (hi - lo) / 2;
                        if (key(mid) < want)
                            lo = mid + 1;
                        else
                            hi = mid;
                    }
                    if (lo < lines.size() && key(lo) == want)
                        found = qsizetype(lo);
                } else {
                    auto it = firstLine.find(want);
                    if (it != firstLine.end())
                        found = it->second;
                }
            } else if (no.size() <= 4) {
                for (size_t j = 0; j < lines.size() && found < 0; ++j)
                    if (FieldText(data + lines[j].start, lines[j].length, kNoAt, 4) == no)
                        found = qsizetype(j);
            }
            if (found >= 0)
                fill(slots_[size_t(i)], lines[size_t(found)]);
        }
    }
    // Slots hold offsets into these bytes, and every text getter decodes from them.
    bytes_ = bytes;
    nen_ = level.nen;
    ki_ = level.ki;
    // Without a record that reached the half, the dates keep the empty values reset() gave them.
    if (level.ymdRecord) {
        ymdStart_ = rev != 0 ? FieldText(level.ymdRecord, level.ymdLength, 178, 6)
                             : FieldText(level.ymdRecord, level.ymdLength, 180, 8);
        ymdEnd_ = rev != 0 ? FieldText(level.ymdRecord, level.ymdLength, 184, 6)
                           : FieldText(level.ymdRecord, level.ymdLength, 188, 8);
    }
    lastYoseiKi_ = last.yoseiKi;
    // Must follow the fill: the index sorts only slots that received a record.
    buildIndex();
}

void cSensyuFile::parseLine(const char* data, qsizetype start, int length, int rev, Racer& r, FileLevel* fileLevel)
{
    // The offset, not the pointer, is kept so the record stays reachable in the model's own copy
    // of the bytes.
    r.offset = start;
    r.length = length;
    parseRecord(data + start, length, rev, r, fileLevel);
}

void cSensyuFile::parseRecord(const char* line, int length, int rev, Racer& r, FileLevel* level)
{
    // Fields are read in ascending byte order. The first that is not a number ends the parse, and
    // the fields after it keep the values the Racer had on entry.
    const Cutter c(line, length);
    try {
        // Bytes 1-48 are texts (number, names, branch, class, birth date).
        r.sex = c.integer(49, 1);
        r.age = c.integer(50, 2);
        r.height = c.integer(52, 3);
        r.weight = c.integer(55, 2);
        // 57-58 blood type
        r.syoritu = c.real(59, 4, 100.0f);
        r.fsyoritu = c.real(63, 4, 10.0f);
        r.oneFinish = c.integer(67, 3);
        r.twoFinish = c.integer(70, 3);
        r.syusso = c.integer(73, 3);
        r.yusyutu = c.integer(76, 2);
        r.yusyo = c.integer(78, 2);
        r.startTiming = c.real(80, 3, 100.0f);
        for (int k = 0; k < 6; ++k) {
            const int b = 83 + 13 * k;
            CourseData& cd = r.course[size_t(k)];
            cd.syusso = c.integer(b, 3);
            cd.fsyoritu = c.real(b + 3, 4, 10.0f);
            cd.startTiming = c.real(b + 7, 3, 100.0f);
            cd.startHatujyun = c.real(b + 10, 3, 100.0f);
        }
        // 161-166 classes of the three earlier periods
        r.abilityOld = qint16(RoundHalfEven(double(float(c.integer(167, 4)) / 100.0f)));
        r.ability = qint16(RoundHalfEven(double(float(c.integer(171, 4)) / 100.0f)));

        const bool old = rev != 0;
        // The year is handed to the file level before the half is read, so a record stopping at
        // the half sets the year only: bit 0 without bit 1.
        r.nen = c.integer(175, old ? 2 : 4);
        if (level)
            level->nen = r.nen;
        r.ki = c.integer(old ? 177 : 179, 1);
        if (level) {
            level->ki = r.ki;
            level->ymdRecord = line; // the dates that follow are texts
            level->ymdLength = length;
        }
        r.yoseiKi = old ? c.integer(190, 2) : c.integer(196, 3);

        // Six blocks of 34 bytes. In the new layout they end at byte 402, so the outside counts
        // take 403-410, exactly kRecordBytes. In the old layout they end at 395, and the outside
        // counts take 396-403, exactly kOldRecordBytes.
        const int blockB = old ? 192 : 199;
        for (int k = 0; k < 6; ++k) {
            const int b = blockB + 34 * k;
            CourseData& cd = r.course[size_t(k)];
            for (int place = 0; place < 6; ++place)
                cd.finish[size_t(place)] = c.integer(b + 3 * place, 3);
            cd.f0 = c.integer(b + 18, 2);
            cd.l0 = c.integer(b + 20, 2);
            cd.l1 = c.integer(b + 22, 2);
            cd.k0 = c.integer(b + 24, 2);
            cd.k1 = c.integer(b + 26, 2);
            cd.s0 = c.integer(b + 28, 2);
            cd.s1 = c.integer(b + 30, 2);
            cd.s2 = c.integer(b + 32, 2);
        }
        const int outside = old ? 396 : 403;
        r.outsideL0 = c.integer(outside, 2);
        r.outsideL1 = c.integer(outside + 2, 2);
        r.outsideK0 = c.integer(outside + 4, 2);
        r.outsideK1 = c.integer(outside + 6, 2);
        r.textEnd = kParsedToTheEnd;
    } catch (const ParseStop& stop) {
        r.textEnd = stop.position; // the fields from here on keep their cleared values
    }
}

// Only slots whose offset is not negative, those a record was filled into, are indexed. The stable
// sort keeps equal keys in slot order, so a repeated number resolves to its lowest slot.
void cSensyuFile::buildIndex()
{
    index_.clear();
    memo_.clear();
    index_.reserve(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].offset >= 0)
            index_.push_back(int(i));
    const char* data = bytes_.constData();
    auto key = [&](int i) { return keyOf(data + slots_[size_t(i)].offset, slots_[size_t(i)].length); };
    std::stable_sort(index_.begin(), index_.end(), [&](int a, int b) { return key(a) < key(b); });
}

const cSensyuFile::Racer* cSensyuFile::find(const QString& no) const
{
    // SensyuIndex is 1-based, with 0 for absent, hence the shift back to a slot position.
    const int i = SensyuIndex(no);
    return i > 0 ? &slots_[size_t(i - 1)] : nullptr;
}

int cSensyuFile::SensyuIndex(const QString& strSensyuNo) const
{
    if (strSensyuNo.isEmpty())
        return 0;
    const char* data = bytes_.constData();
    auto key = [&](int i) { return keyOf(data + slots_[size_t(i)].offset, slots_[size_t(i)].length); };
    char buf[4];
    std::string_view want;
    if (asciiKey(strSensyuNo, buf, &want)) {
        // Up to four 7-bit characters and the length: never 0, since the number is not empty.
        uint32_t packed = uint32_t(want.size());
        for (size_t i = 0; i < want.size(); ++i)
            packed |= uint32_t(uint8_t(want[i])) << (3 + 7 * i);
        int found;
        if (memo_.find(packed, &found))
            return found;
        auto it = std::lower_bound(index_.begin(), index_.end(), want,
                                   [&](int i, std::string_view w) { return key(i) < w; });
        // The answer is the slot position plus one, or 0 when absent. Absent numbers are
        // remembered too.
        found = (it != index_.end() && key(*it) == want) ? *it + 1 : 0;
        memo_.keep(packed, found);
        return found;
    }
    if (strSensyuNo.size() > 4)
        return 0; // a 4-byte field never decodes to more than 4 characters
    // The decoded-text path scans slots in order and returns the first match, 1-based.
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].offset >= 0 && FieldText(data + slots_[i].offset, slots_[i].length, kNoAt, 4) == strSensyuNo)
            return int(i) + 1;
    return 0;
}

QString cSensyuFile::text(const Racer* r, int start, int width) const
{
    // Empty for an unknown racer, an empty slot, or a field at or past where that record's parse
    // stopped.
    if (!r || r->offset < 0 || start >= r->textEnd)
        return {};
    return FieldText(bytes_.constData() + r->offset, r->length, start, width);
}

const cSensyuFile::CourseData& cSensyuFile::courseOf(const Racer& r, int courseNo)
{
    // No range check here: every caller checks 1-6 first.
    return r.course[size_t(courseNo - 1)];
}

QString cSensyuFile::SensyuNo(int index) const
{
    // Positions outside 1..SensyuCount() read as empty instead of raising an error.
    if (index < 1 || index > SensyuCount())
        return {};
    return text(&slots_[size_t(index - 1)], kNoAt, 4);
}

QString cSensyuFile::GetSensyuFileVersion() const
{
    // A half other than 1 or 2 prints none: right after reset() the result is "0年期".
    QString half;
    if (ki_ == 1)
        half = QStringLiteral("前");
    else if (ki_ == 2)
        half = QStringLiteral("後");
    return QString::number(nen_) + QStringLiteral("年") + half + QStringLiteral("期");
}

// ---- stored fields ----

#define SENSYU_TEXT(Name, at, width)                                                                      \
    QString cSensyuFile::Name(const QString& strSensyuNo) const                                           \
    {                                                                                                     \
        return text(find(strSensyuNo), at, width);                                                        \
    }

// Each text getter gives an empty text for a number that is not in the model.
SENSYU_TEXT(NameKanji, kNameKanjiAt, 16)
SENSYU_TEXT(NameKana, kNameKanaAt, 15)
SENSYU_TEXT(Birthplace, kBirthplaceAt, 4)
SENSYU_TEXT(Class, kClassAt, 2)
SENSYU_TEXT(Birth, kBirthAt, 7)
SENSYU_TEXT(Blood, kBloodAt, 2)
SENSYU_TEXT(ClassOld1, kClassOld1At, 2)
SENSYU_TEXT(ClassOld2, kClassOld2At, 2)
SENSYU_TEXT(ClassOld3, kClassOld3At, 2)

#undef SENSYU_TEXT

#define SENSYU_FIELD(Type, Name, member)                                                                  \
    Type cSensyuFile::Name(const QString& strSensyuNo) const                                              \
    {                                                                                                     \
        const Racer* r = find(strSensyuNo);                                                               \
        return r ? r->member : Type{};                                                                    \
    }

SENSYU_FIELD(int, Sex, sex)
SENSYU_FIELD(int, Age, age)
SENSYU_FIELD(int, Height, height)
SENSYU_FIELD(int, Weight, weight)
SENSYU_FIELD(int, OneFinishTimes, oneFinish)
SENSYU_FIELD(int, TwoFinishTimes, twoFinish)
SENSYU_FIELD(int, SyussoTimes, syusso)
SENSYU_FIELD(int, YusyutuTimes, yusyutu)
SENSYU_FIELD(int, YusyoTimes, yusyo)
SENSYU_FIELD(float, Syoritu, syoritu)
SENSYU_FIELD(float, FSyoritu, fsyoritu)
SENSYU_FIELD(float, StartTiming, startTiming)
SENSYU_FIELD(int, Ability, ability)
SENSYU_FIELD(int, AbilityOld, abilityOld)
SENSYU_FIELD(int, YoseiKi, yoseiKi)
SENSYU_FIELD(int, OutsideCourseL0Times, outsideL0)
SENSYU_FIELD(int, OutsideCourseL1Times, outsideL1)
SENSYU_FIELD(int, OutsideCourseK0Times, outsideK0)
SENSYU_FIELD(int, OutsideCourseK1Times, outsideK1)

#undef SENSYU_FIELD

// A course outside 1-6 is the caller's mistake: error 9 even for a racer not in the model.
#define SENSYU_COURSE_FIELD(Type, Name, member)                                                           \
    Type cSensyuFile::Name(const QString& strSensyuNo, int intCourseNo) const                             \
    {                                                                                                     \
        if (intCourseNo < 1 || intCourseNo > 6)                                                           \
            RaiseError(ErrIndexOutOfRange);                                                               \
        const Racer* r = find(strSensyuNo);                                                               \
        return r ? courseOf(*r, intCourseNo).member : Type{};                                             \
    }

SENSYU_COURSE_FIELD(int, CourseSyussoTimes, syusso)
SENSYU_COURSE_FIELD(float, CourseFSyoritu, fsyoritu)
SENSYU_COURSE_FIELD(float, CourseStartTiming, startTiming)
SENSYU_COURSE_FIELD(float, CourseStartHatujyun, startHatujyun)
SENSYU_COURSE_FIELD(int, Course1FinishTimes, finish[0])
SENSYU_COURSE_FIELD(int, Course2FinishTimes, finish[1])
SENSYU_COURSE_FIELD(int, Course3FinishTimes, finish[2])
SENSYU_COURSE_FIELD(int, Course4FinishTimes, finish[3])
SENSYU_COURSE_FIELD(int, Course5FinishTimes, finish[4])
SENSYU_COURSE_FIELD(int, Course6FinishTimes, finish[5])
SENSYU_COURSE_FIELD(int, CourseF0Times, f0)
SENSYU_COURSE_FIELD(int, CourseL0Times, l0)
SENSYU_COURSE_FIELD(int, CourseL1Times, l1)
SENSYU_COURSE_FIELD(int, CourseK0Times, k0)
SENSYU_COURSE_FIELD(int, CourseK1Times, k1)
SENSYU_COURSE_FIELD(int, CourseS0Times, s0)
SENSYU_COURSE_FIELD(int, CourseS1Times, s1)
SENSYU_COURSE_FIELD(int, CourseS2Times, s2)

#undef SENSYU_COURSE_FIELD

// ---- computed statistics (single precision throughout, as the figures have always been) ----

namespace {

// count ÷ starts × 100 in single precision.
inline float percentOf(int count, int starts)
{
    // No guard against zero starts here: every caller returns 0 before dividing by a zero count.
    // Example: 3 of 12 gives 25.
    return float(count) / float(starts) * 100.0f;
}

} // namespace

// Always divides by 6, so courses with zero values pull the mean down.
float cSensyuFile::StratHatujyun(const QString& strSensyuNo) const
{
    const Racer* r = find(strSensyuNo);
    if (!r)
        return 0;
    float sum = 0;
    for (const CourseData& cd : r->course)
        sum += cd.startHatujyun;
    return sum / 6.0f;
}

// Course c weighs 7 - c, so all starts from course 1 give 100 and all from course 6 give about
// 16.7. With 10 starts, 5 from course 1 and 5 from course 2: 50 + 41.67 = 91.67.
float cSensyuFile::InSisu(const QString& strSensyuNo) const
{
    const Racer* r = find(strSensyuNo);
    if (!r || r->syusso == 0)
        return 0;
    float sum = 0;
    for (int c = 1; c <= 6; ++c)
        sum += percentOf((7 - c) * courseOf(*r, c).syusso, 6 * r->syusso);
    return sum;
}

// Sums the six per-course f0 counts only. No outside-course count is added, unlike LTimes.
int cSensyuFile::FTimes(const QString& strSensyuNo) const
{
    const Racer* r = find(strSensyuNo);
    if (!r)
        return 0;
    int n = 0;
    for (const CourseData& cd : r->course)
        n += cd.f0;
    return n;
}

// Adds the per-course l0 and l1 counts and the two outside L counts.
int cSensyuFile::LTimes(const QString& strSensyuNo) const
{
    const Racer* r = find(strSensyuNo);
    if (!r)
        return 0;
    int n = 0;
    for (const CourseData& cd : r->course)
        n += cd.l0 + cd.l1;
    return n + r->outsideL0 + r->outsideL1;
}

// Each course's wins are a percentage of all starts, and the six percentages are summed. Rounding
// happens per course, so the last bits can differ from total wins over total starts.
float cSensyuFile::Rentairitu1(const QString& strSensyuNo) const
{
    const Racer* r = find(strSensyuNo);
    if (!r || r->syusso == 0)
        return 0;
    float sum = 0;
    for (const CourseData& cd : r->course)
        sum += percentOf(cd.finish[0], r->syusso);
    return sum;
}

float cSensyuFile::Rentairitu2(const QString& strSensyuNo) const
{
    const Racer* r = find(strSensyuNo);
    if (!r || r->syusso == 0)
        return 0;
    float sum = 0;
    for (const CourseData& cd : r->course)
        sum += percentOf(cd.finish[0] + cd.finish[1], r->syusso);
    return sum;
}

float cSensyuFile::Rentairitu3(const QString& strSensyuNo) const
{
    const Racer* r = find(strSensyuNo);
    if (!r || r->syusso == 0)
        return 0;
    float sum = 0;
    for (const CourseData& cd : r->course)
        sum += percentOf(cd.finish[0] + cd.finish[1] + cd.finish[2], r->syusso);
    return sum;
}

// Unlike Rentairitu3, this divides by the course's own starts, not the racer's total.
float cSensyuFile::CourseRentairitu3(const QString& strSensyuNo, int intCourseNo) const
{
    if (intCourseNo < 1 || intCourseNo > 6)
        RaiseError(ErrIndexOutOfRange);
    const Racer* r = find(strSensyuNo);
    if (!r)
        return 0;
    const CourseData& cd = courseOf(*r, intCourseNo);
    if (cd.syusso == 0)
        return 0;
    return percentOf(cd.finish[0] + cd.finish[1] + cd.finish[2], cd.syusso);
}

// A place 1-6 sums that finishing place over the courses. Any other value raises no error and sums
// the eight accident counts (f0, l0, l1, k0, k1, s0, s1, s2) instead.
float cSensyuFile::Nyuchakuritu(const QString& strSensyuNo, int intChaku) const
{
    const Racer* r = find(strSensyuNo);
    if (!r || r->syusso == 0)
        return 0;
    float sum = 0;
    for (const CourseData& cd : r->course) {
        const int x = (intChaku >= 1 && intChaku <= 6)
                          ? cd.finish[size_t(intChaku - 1)]
                          : cd.f0 + cd.l0 + cd.l1 + cd.k0 + cd.k1 + cd.s0 + cd.s1 + cd.s2;
        sum += percentOf(x, r->syusso);
    }
    return sum;
}
