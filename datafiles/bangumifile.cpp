/*
 * Turns a CP932 program file into a working copy without the lines it filters out, then reads from
 * that copy either the meeting table or the block of one stadium. FileConv must run first: it
 * writes the copy to the program folder, or in memory mode keeps it in working_, together with
 * markLines_ (the offset of each BBGN line), which KaisaiCheck and FileLoad read when given no
 * file name. FileLoad clears the model, lets readBlock fill the race and entry arrays from the
 * lines between the code's BBGN and BEND marks, and then has computeDerived fill in the
 * participant list, scores, ranks and win shares. Errors raised inside are caught and come back as
 * a Status carrying a titled message. The property readers are 1-based and read whatever the last
 * load left in the arrays.
 */
#include "datafiles/bangumifile.h"

#include "common/cp932.h"
#include "common/errors.h"
#include "common/format.h"
#include "common/kyotei.h"
#include "common/linecursor.h"
#include "common/stadiumcode.h"
#include "common/strutil.h"
#include "platform/fileio.h"
#include "platform/programfolder.h"

#include <QByteArrayView>
#include <QFileInfo>
#include <QStringView>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <unordered_map>

namespace {

// The working copy that FileConv writes into the program folder; KaisaiCheck and FileLoad fall
// back to it when they are given no file name.
const QString kWorkingFile = QStringLiteral("BANGUMI.QVL");
// One message title per step: FileConv uses kConvTitle, KaisaiCheck uses kCheckTitle, and FileLoad
// and readBlock use kLoadTitle.
const QString kConvTitle = QStringLiteral("番組ファイル変換エラー");
const QString kCheckTitle = QStringLiteral("番組ファイル読み込みエラー(01)");
const QString kLoadTitle = QStringLiteral("番組ファイル読み込みエラー(02)");
const QString kNotFound = QStringLiteral("ファイルが見つかりません。");

// Error number 0 marks a failure that was not raised as a QvError; the path follows the message on
// its own line.
Failure notFound(const QString& path, const QString& title)
{
    return {0, kNotFound + QStringLiteral("\r\n") + path, title};
}

// The tail is appended to the error text; FileLoad uses it to add the stadium code on a line of
// its own.
Failure failureOf(const QvError& e, const QString& title, const QString& tail = {})
{
    return {e.number(), ErrorText(e) + tail, title};
}

// An empty path counts as missing without asking the file system, and a folder of that name is not
// a file either.
bool fileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Raises ErrFileAccess rather than returning an empty array, so each caller's catch turns a failed
// read into its own titled Failure.
QByteArray readWhole(const QString& path)
{
    QByteArray bytes;
    if (!ReadFileBytes(path, &bytes))
        RaiseError(ErrFileAccess);
    return bytes;
}

QString decode(QByteArrayView line)
{
    return Cp932ToText(line.data(), line.size());
}

// An empty needle counts as absent rather than as found at the start of every line.
bool containsBytes(QByteArrayView hay, QByteArrayView needle)
{
    return !needle.isEmpty() && FindBytes(hay.data(), hay.data() + hay.size(), needle) != nullptr;
}

// Numbers of the fixed columns: blanks around the digits are allowed, anything else that is
// not a number is a type mismatch.
double columnNumber(QStringView text)
{
    // PlainNumber handles the usual padded decimals without allocating; any other text goes
    // through a QString to CDbl, which raises error 13 when the text is not a number.
    double v = 0;
    return PlainNumber(text, &v) ? v : CDbl(text.toString());
}

int toInt16(QStringView text)
{
    // Rounds halves to even and raises error 6 outside the 16-bit range: "  40" gives 40, while
    // "70000" raises.
    return CInt(columnNumber(text));
}

float toSingle(QStringView text)
{
    const double v = columnNumber(text);
    // A value beyond the float range raises ErrOverflow instead of becoming infinity; smaller
    // values only lose precision.
    if (std::fabs(v) > double(FLT_MAX))
        RaiseError(ErrOverflow);
    return float(v);
}

// Hayami may be blank (no other race).
int optionalInt16(QStringView text)
{
    // Blank or non-numeric text gives 0, which means no linked race; a numeric text outside the
    // 16-bit range still raises through CInt.
    double v = 0;
    if (PlainNumber(text, &v))
        return CInt(v);
    const QString t = text.toString();
    return IsNumeric(t) ? CInt(CDbl(t)) : 0;
}

// Meeting title of a title line: characters 19 to the end, trimmed.
QString meetingTitle(QStringView line)
{
    // A line of 18 characters or fewer has no title part; sliced(18) starts at the 19th character.
    if (line.size() <= 18)
        return {};
    return TrimBlanks(line.sliced(18)).toString();
}

bool isTitleLine(QStringView line)
{
    // MidView is 1-based, so head is characters 5 to 7 and the first test reads characters 1 to 6.
    const QStringView head = MidView(line, 5, 3);
    return MidView(line, 1, 6) == u"ボートレース" || head == u"競艇場" || head == u"競走場";
}

bool isRaceLine(QStringView line)
{
    // A race line has a full-width Ｒ as its third character or 電話 in characters 30 and 31;
    // readBlock opens a new race for each one.
    return MidView(line, 3, 1) == u"Ｒ" || MidView(line, 30, 2) == u"電話";
}

// `text` into `field`, in the field's own storage when that has room and is not shared: the
// stadiums of a day load without allocating their entries' texts again.
void setText(QString& field, QStringView text)
{
    // Resizing keeps the field's capacity when the new text fits, and the copy then overwrites
    // every character.
    field.resize(text.size());
    std::copy(text.begin(), text.end(), field.begin());
}

// The entry line with its leading blanks removed, or an empty view when it is no entry.
QStringView entryPart(QStringView line)
{
    qsizetype b = 0;
    while (b < line.size() && line[b] == QLatin1Char(' '))
        ++b;
    const QStringView rest = line.sliced(b);
    // A digit from 1 to 6 followed by a blank marks an entry, so readEntry can take the frame
    // straight from that digit without a range check.
    if (rest.size() >= 2 && rest[0] >= QLatin1Char('1') && rest[0] <= QLatin1Char('6') && rest[1] == QLatin1Char(' '))
        return rest;
    return {};
}

} // namespace

cBangumiFile::cBangumiFile(const ProgramFolder& folder) : folder_(folder)
{
    // Starts in the same cleared state that FileLoad resets to before each load.
    Clear();
}

void cBangumiFile::Clear()
{
    kyoteijyoCode_.clear();
    title_.clear();
    titleLong_.clear();
    grade_.clear();
    // With no date line read, the date holds the text "0" rather than an empty text.
    raceDate_ = QStringLiteral("0");
    totalDay_ = 0;
    participationNumbers_ = 0;
    participants_.clear();
    // Only the races a load counted were written to; the others are still as the last clear
    // left them.
    const int filled = std::clamp(raceNumbers_, 0, kMaxRaces);
    for (int r = 0; r < filled; ++r) {
        races_[size_t(r)] = Race{};
        for (Entry& e : entries_[size_t(r)])
            resetEntry(e);
    }
    // Reset last, because the loop above used it as the number of races to clear.
    raceNumbers_ = 0;
}

// ---------------------------------------------------------------------------------------------
// Conversion and the meeting table

Status cBangumiFile::FileConv(const QString& strFileName)
{
    // Only a missing source is reported without raising; read and write failures go through the
    // catch below.
    if (!fileExists(strFileName))
        return notFound(strFileName, kConvTitle);
    try {
        const QByteArray source = readWhole(strFileName);
        // The dropped texts can only be in a line whose bytes hold their CP932 form, so most
        // lines are kept without decoding them.
        const QByteArray naiyou = TextToCp932(QStringLiteral("内容に"));
        const QByteArray bangumi = TextToCp932(QStringLiteral("番組表"));
        // 番 and 艇 are matched as leading bytes only, so a line is dropped just when it begins with
        // one of them.
        const QByteArray ban = TextToCp932(QStringLiteral("番"));
        const QByteArray tei = TextToCp932(QStringLiteral("艇"));

        QByteArray out;
        // Room for the source plus one thirty-second of its size for the CRLF appended to each
        // kept line.
        out.reserve(source.size() + source.size() / 32);
        LineCursor cursor(source);
        QByteArrayView line;
        while (cursor.next(&line)) {
            // Empty lines, lines starting with "---" and lines beginning with 番 or 艇 are dropped
            // without being decoded.
            if (line.isEmpty() || line.startsWith("---") || line.startsWith(ban) || line.startsWith(tei))
                continue;
            // A CP932 byte match can straddle a character boundary, so the decoded text has to
            // confirm the hit before the line is dropped.
            if (containsBytes(line, naiyou) || containsBytes(line, bangumi)) {
                const QString text = decode(line);
                if (text.contains(u"内容に") || text.contains(u"番組表"))
                    continue;
            }
            // Kept lines are copied unchanged, and each one gets a CRLF.
            out.append(line.data(), line.size());
            out.append("\r\n", 2);
        }
        // In memory mode the converted bytes take the place of the working file, and markLines_
        // records where each BBGN line starts so readBlock can jump straight to a stadium.
        if (inMemory_) {
            working_ = out;
            haveWorking_ = true;
            markLines_.clear();
            const char* data = working_.constData();
            const char* end = data + working_.size();
            // Each hit's whole line is taken and the search resumes after that line, so a line
            // holding two BBGN hits is recorded once.
            for (const char* from = data; const char* hit = FindBytes(from, end, "BBGN");) {
                const QByteArrayView line = LineAround(data, end, hit);
                // The key is the trimmed line bytes (the code followed by BBGN) and the value is
                // the line's offset in working_; if a mark repeats, try_emplace keeps the first
                // line.
                markLines_.try_emplace(TrimBlanks(line).toByteArray(), line.data() - data);
                from = line.data() + line.size();
            }
            return {};
        }
        // A failed write is raised so that the catch returns it as a titled Failure.
        if (!WriteFileAtomic(folder_.AppFilePath(kWorkingFile), out))
            RaiseError(ErrFileAccess);
        return {};
    } catch (const QvError& e) {
        return failureOf(e, kConvTitle);
    }
}

// Reads the working copy, in memory or on disk, and discards the file name it used.
Status cBangumiFile::KaisaiCheck(KaisaiTable& strKyoteijyoTable)
{
    QString name;
    return KaisaiCheck(strKyoteijyoTable, name);
}

Status cBangumiFile::KaisaiCheck(KaisaiTable& strKyoteijyoTable, QString& strFileName)
{
    // Memory mode needs both inMemory_ and an empty file name; a named file is always read from
    // disk.
    const bool memory = inMemory_ && strFileName.isEmpty();
    // The working file's name is looked up only when it is read or named in a message.
    if (strFileName.isEmpty() && (!memory || !haveWorking_))
        strFileName = folder_.AppFilePath(kWorkingFile);
    // In memory mode, a missing working copy is reported under the working file's name filled in
    // above.
    if (memory ? !haveWorking_ : !fileExists(strFileName))
        return notFound(strFileName, kCheckTitle);
    try {
        const QByteArray bytes = memory ? working_ : readWhole(strFileName);
        LineCursor cursor(bytes);
        QByteArrayView line;
        while (cursor.next(&line)) {
            // "BBGN" in the text needs those four bytes in the line.
            if (!containsBytes(line, "BBGN"))
                continue;
            const QString text = decode(line);
            if (!text.contains(u"BBGN"))
                continue;
            // The first two characters of the trimmed line are the stadium number: "01" goes
            // through CDbl to 1 and then to FromNumber(1). A non-numeric pair raises error 13 and
            // an unknown number raises ErrIndexOutOfRange.
            const auto code = StadiumCode::FromNumber(CInt(CDbl(TrimBlanks(QStringView(text)).left(2).toString())));
            if (!code)
                RaiseError(ErrIndexOutOfRange);
            QByteArrayView titleLine;
            // Every BBGN line must be followed by a title line. Its title, from the 19th character
            // on, goes into the slot of the stadium's number and replaces any earlier title there.
            if (!cursor.next(&titleLine))
                RaiseError(ErrPastEndOfFile);
            strKyoteijyoTable[size_t(code->number())] = meetingTitle(decode(titleLine));
        }
        return {};
    } catch (const QvError& e) {
        return failureOf(e, kCheckTitle);
    }
}

// ---------------------------------------------------------------------------------------------
// Loading one stadium

Status cBangumiFile::FileLoad(const QString& kyoteijyo_code)
{
    QString name;
    return FileLoad(kyoteijyo_code, name);
}

Status cBangumiFile::FileLoad(const QString& kyoteijyo_code, QString& strFileName)
{
    const bool memory = inMemory_ && strFileName.isEmpty();
    // The working file's name is looked up only when it is read or named in a message.
    if (strFileName.isEmpty() && (!memory || !haveWorking_))
        strFileName = folder_.AppFilePath(kWorkingFile);
    // Cleared before the existence check, so a missing file leaves an empty model rather than the
    // previous stadium.
    Clear();
    if (memory ? !haveWorking_ : !fileExists(strFileName))
        return notFound(strFileName, kLoadTitle);
    try {
        const QByteArray bytes = memory ? working_ : readWhole(strFileName);
        // Only memory mode passes the mark offsets, because they are offsets into working_ and not
        // into a file read from disk.
        Status read = readBlock(bytes, kyoteijyo_code, memory ? &markLines_ : nullptr);
        // A Failure from readBlock (unknown stadium, too many races) is returned without
        // computeDerived and without a second clear.
        if (!read)
            return read;
        computeDerived();
        return {};
    } catch (const QvError& e) {
        // A raised error clears whatever readBlock or computeDerived had half written.
        Clear();
        return failureOf(e, kLoadTitle, QStringLiteral("\r\n競艇場コード： ") + kyoteijyo_code);
    }
}

Status cBangumiFile::readBlock(const QByteArray& bytes, const QString& code, const std::unordered_map<QByteArray, qsizetype>* marks)
{
    // The block marks are plain ASCII, so they are found without decoding the other stadiums.
    const QString beginText = code + QStringLiteral("BBGN");
    const QString endText = code + QStringLiteral("BEND");
    // An ASCII code lets the marks be compared as bytes, since toLatin1 is then exact; any other
    // code falls back to decoding and trimming each line.
    const bool asciiCode = std::all_of(code.begin(), code.end(), [](QChar c) { return c.unicode() < 0x80; });
    const QByteArray beginBytes = beginText.toLatin1();
    const QByteArray endBytes = endText.toLatin1();
    auto isMark = [&](QByteArrayView raw, const QByteArray& markBytes, const QString& text) {
        if (asciiCode)
            return TrimBlanks(raw) == QByteArrayView(markBytes);
        return TrimBlanks(QStringView(decode(raw))) == text;
    };

    // The mark's first line, when the places of the marks are known, is where the search starts.
    qsizetype from = 0;
    if (asciiCode && marks) {
        const auto it = marks->find(beginBytes);
        // An unknown mark moves the start to the end of the bytes, so the search below finds
        // nothing and the not-found Failure follows.
        from = it != marks->end() ? it->second : bytes.size();
    }
    LineCursor cursor(bytes.constData() + from, bytes.constData() + bytes.size());
    QByteArrayView raw;
    bool found = false;
    if (asciiCode) {
        found = cursor.skipPastLine(beginBytes);
    } else {
        // A non-ASCII code decodes line after line until one trims to the begin text; the loop
        // below then reads the lines that follow it.
        while (!found && cursor.next(&raw))
            found = isMark(raw, beginBytes, beginText);
    }
    if (!found) // the model stays cleared
        return Failure{0, QStringLiteral("競艇場コードが見つかりません。\r\nCode: ") + code + QLatin1Char('#'), kLoadTitle};
    // Set only once the begin mark is found, so a failed search leaves the code empty.
    kyoteijyoCode_ = code;

    QString buffer; // every line is decoded into it: one allocation per block, not per line
    while (cursor.next(&raw)) {
        // The end mark closes the block; without one, the block runs to the end of the bytes.
        if (isMark(raw, endBytes, endText))
            break;
        // The view points into buffer, so it stays valid only until the next line is decoded into
        // buffer.
        QStringView line = Cp932ToText(raw.data(), raw.size(), &buffer);

        if (isTitleLine(line)) {
            title_ = meetingTitle(line);
            // A title line must be followed by the long-title line, and reaching the end of the
            // data there raises ErrPastEndOfFile.
            if (!cursor.next(&raw))
                RaiseError(ErrPastEndOfFile);
            // A block that ends right after its title line must not run on into the next one.
            if (isMark(raw, endBytes, endText))
                break;
            // From here on, line is the long-title line, and it goes through the date, race and
            // entry tests below.
            line = Cp932ToText(raw.data(), raw.size(), &buffer);
            titleLong_ = TrimBlanks(line).toString();
            grade_ = GradeOf(titleLong_);
        }

        if (IsDateLine(line)) {
            const DateLineValues date = ReadDateLine(line);
            // A date line without a date or a day count leaves the earlier value in place.
            if (!date.raceDate.isEmpty())
                raceDate_ = date.raceDate;
            if (date.totalDay)
                totalDay_ = *date.totalDay;
        }

        if (isRaceLine(line)) {
            if (raceNumbers_ + 1 > kMaxRaces) // the 12 races read stay, without derived values
                return Failure{0, QStringLiteral("レース No.がオーバーフローしました。\r\nRace No: ") + QString::number(raceNumbers_ + 1),
                               kLoadTitle};
            ++raceNumbers_;
            Race& r = races_[size_t(raceNumbers_ - 1)];
            r.raceTitle = TrimBlanks(line).toString();
            // 締切予定 is four characters long, so the 1-based start at+5 is the character right after
            // it. Five full-width characters such as "１５：３０" narrow to "15:30" and are stored as
            // "15:30:00".
            const qsizetype at = line.indexOf(u"締切予定");
            if (at >= 0)
                r.closingHour = StrNarrow(MidView(line, int(at) + 5, 5).toString()) + QStringLiteral(":00");
            // 連単連複 is tested first because it contains 連複: the full phrase gives 4, 連複 alone gives
            // 2, and neither gives 3.
            if (line.contains(u"連単連複"))
                r.voteType = 4;
            else if (line.contains(u"連複"))
                r.voteType = 2;
            else
                r.voteType = 3;
            r.courseFix = line.contains(u"進入固定");
        }

        // Every line, title and race lines included, is offered to readEntry, and entryPart keeps
        // only the lines that begin with a frame digit.
        readEntry(line);
    }
    return {};
}

// A cleared entry whose texts keep their storage for the next load.
void cBangumiFile::resetEntry(Entry& e)
{
    // Each text is emptied in place and swapped into a default Entry, which is then moved back, so
    // every field returns to its default while the texts keep their capacity.
    Entry blank;
    for (QString Entry::*text : {&Entry::sensyuNo, &Entry::sensyuName, &Entry::sensyuBirthplace, &Entry::sensyuClass,
                                 &Entry::motorNo, &Entry::boatNo, &Entry::seiseki}) {
        (e.*text).resize(0);
        std::swap(blank.*text, e.*text);
    }
    e = std::move(blank);
}

void cBangumiFile::readEntry(QStringView line)
{
    const QStringView s = entryPart(line);
    if (s.isEmpty())
        return;
    if (raceNumbers_ < 1)
        RaiseError(ErrIndexOutOfRange); // an entry before the first race line
    // entryPart guarantees a digit from '1' to '6', so frame - 1 selects one of the race's six
    // frames.
    const int frame = s[0].unicode() - '0';
    // Written in place: the texts reuse the storage the last block's entry left (a failure
    // part way clears the whole model, as a failed load always does).
    Entry& e = entries_[size_t(raceNumbers_ - 1)][size_t(frame - 1)];
    resetEntry(e);
    // Columns are 1-based in s, whose first character is the frame digit: registration number 3-6,
    // name 7-10, age 11-12, birthplace 13-14, weight 15-16, class 17-18.
    setText(e.sensyuNo, MidView(s, 3, 4));
    setText(e.sensyuName, MidView(s, 7, 4));
    e.sensyuAge = toInt16(MidView(s, 11, 2));
    setText(e.sensyuBirthplace, MidView(s, 13, 2));
    e.sensyuWeight = toInt16(MidView(s, 15, 2));
    setText(e.sensyuClass, MidView(s, 17, 2));
    // Rates are national 19-23 and 24-29, then local 30-34 and 35-40; a column that is not a
    // number raises error 13 and fails the whole load.
    e.zenkokuSyoritu = toSingle(MidView(s, 19, 5));
    e.zenkokuFSyoritu = toSingle(MidView(s, 24, 6));
    e.tochiSyoritu = toSingle(MidView(s, 30, 5));
    e.tochiFSyoritu = toSingle(MidView(s, 35, 6));
    // Motor and boat numbers may have three digits (Fukuoka's boats 101-), filling the blank
    // in front of the two-digit column.
    setText(e.motorNo, TrimBlanks(MidView(s, 41, 3)));
    e.motorFSyoritu = toSingle(MidView(s, 44, 6));
    setText(e.boatNo, TrimBlanks(MidView(s, 50, 3)));
    e.boatFSyoritu = toSingle(MidView(s, 53, 6));
    // Column 59 is skipped; the results take columns 60-71 and the linked race takes 72-73.
    setText(e.seiseki, MidView(s, 60, 12));
    e.hayami = optionalInt16(MidView(s, 72, 2));
}

// ---------------------------------------------------------------------------------------------
// Derived values

void cBangumiFile::computeDerived()
{
    const int races = raceNumbers_;

    // Racers who ride twice are linked through Hayami and count once.
    int linked = 0, single = 0;
    for (int r = 0; r < races; ++r)
        for (const Entry& e : entries_[size_t(r)])
            (e.hayami != 0 ? linked : single) += 1;
    // A racer with a linked race fills two entries, each counting one half. For example, 72
    // entries with 24 linked give 24/2 + 48 = 60, while 5 linked entries give 2.5, which rounds to
    // 2.
    participationNumbers_ = CInt(double(RoundHalfEven(linked / 2.0 + single)));

    // The list is sized in advance, and filling more slots than that count raises
    // ErrIndexOutOfRange.
    participants_ = QStringList(participationNumbers_, QString());
    std::array<std::array<bool, kFrames>, kMaxRaces> marked{};
    int filled = 0;
    for (int r = 0; r < races; ++r) {
        for (int w = 0; w < kFrames; ++w) {
            // An entry already marked as a linked racer's other ride is skipped, so that racer is
            // listed only once.
            if (marked[size_t(r)][size_t(w)])
                continue;
            const Entry& e = entries_[size_t(r)][size_t(w)];
            if (filled >= participationNumbers_)
                RaiseError(ErrIndexOutOfRange);
            participants_[filled++] = e.sensyuNo;
            marked[size_t(r)][size_t(w)] = true;
            if (e.hayami != 0) {
                // Hayami is a 1-based race number; the entries in that race with the same
                // registration number are marked, whether the race comes earlier or later.
                if (e.hayami < 1 || e.hayami > kMaxRaces)
                    RaiseError(ErrIndexOutOfRange);
                const size_t other = size_t(e.hayami - 1);
                for (int k = 0; k < kFrames; ++k)
                    if (entries_[other][size_t(k)].sensyuNo == e.sensyuNo)
                        marked[other][size_t(k)] = true;
            }
        }
    }
    // Sorted by UTF-16 code units; SensyuNoToIndex and the IndexTo readers number participants in
    // this order.
    std::sort(participants_.begin(), participants_.end(),
              [](const QString& a, const QString& b) { return QStringView(a).compare(b, Qt::CaseSensitive) < 0; });

    // The scores are computed before the ranks, which are built from them below.
    for (int r = 0; r < races; ++r)
        for (Entry& e : entries_[size_t(r)])
            e.tokutenritu = TokutenrituOf(e.seiseki);

    // Competition ranks of the racers' scores; every entry with an equal score shares the rank.
    // The score of a list entry is the one of its first entry in race-major order: walking
    // backwards, the first entry is the last one stored.
    std::unordered_map<QString, float, ShortTextHash> firstScore;
    firstScore.reserve(size_t(races * kFrames));
    for (int r = races - 1; r >= 0; --r)
        for (int w = kFrames - 1; w >= 0; --w) {
            const Entry& e = entries_[size_t(r)][size_t(w)];
            firstScore[e.sensyuNo] = e.tokutenritu;
        }
    std::vector<float> scores;
    scores.reserve(size_t(participants_.size()));
    // A participant without a stored entry scores 0.
    for (const QString& no : participants_) {
        const auto found = firstScore.find(no);
        scores.push_back(found != firstScore.end() ? found->second : 0.0f);
    }
    // Descending order with competition ranks: the scores 7.5, 6.0, 6.0 and 5.0 rank 1, 2, 2 and
    // 4.
    std::sort(scores.begin(), scores.end(), std::greater<float>());
    std::vector<int> ranks(scores.size());
    for (size_t i = 0; i < scores.size(); ++i)
        ranks[i] = (i > 0 && scores[i] == scores[i - 1]) ? ranks[i - 1] : int(i) + 1;
    for (int r = 0; r < races; ++r)
        for (Entry& e : entries_[size_t(r)]) {
            // std::find returns the first equal score, whose rank every tie shares; an entry whose
            // score is not in the list keeps the rank that resetEntry gave it.
            const auto it = std::find(scores.begin(), scores.end(), e.tokutenritu);
            if (it != scores.end())
                e.tokutenrituOrder = ranks[size_t(it - scores.begin())];
        }

    // Estimated win share: the score weighs in from the second day to the fifth.
    double weight = 0;
    // Day 1, any day past 5 and a day count of 0 leave the weight at 0, so only the two rates
    // count.
    if (totalDay_ == 2 || totalDay_ == 5)
        weight = 0.15;
    else if (totalDay_ == 3 || totalDay_ == 4)
        weight = 0.24;
    for (int r = 0; r < races; ++r) {
        std::array<float, kFrames> strength{};
        float sum = 0;
        for (int w = 0; w < kFrames; ++w) {
            const Entry& e = entries_[size_t(r)][size_t(w)];
            // Example on day 3: a national rate of 6.0, a motor rate of 40.0 and a score of 5.0
            // give 1.98 + 4.0 + 1.2 = 7.18; with a race sum of 35.9, the share is 20.
            strength[size_t(w)] =
                float(0.33 * e.zenkokuSyoritu + 0.1 * e.motorFSyoritu + weight * e.tokutenritu);
            sum += strength[size_t(w)];
        }
        // A race whose strengths add up to exactly 0 raises ErrDivisionByZero, and with it the
        // whole load fails.
        if (sum == 0.0f)
            RaiseError(ErrDivisionByZero);
        for (int w = 0; w < kFrames; ++w)
            entries_[size_t(r)][size_t(w)].tansyoritu = strength[size_t(w)] / sum * 100.0f;
    }
}

QString cBangumiFile::GradeOf(const QString& titleLong)
{
    // Full-width letters and digits are narrowed and upper-cased first, so "ｇ１" and "g1" both read
    // as G1.
    const QString t = StrNarrow(titleLong).toUpper();
    // "GI" counts only where it is not the start of "GII"; likewise "GII" and "GIII".
    auto standalone = [&t](QStringView mark) {
        // In "GIII" the hit at 0 is followed by 'I' and no later GI exists, so standalone(u"GI")
        // is false and the title falls through to G3.
        for (qsizetype at = t.indexOf(mark); at >= 0; at = t.indexOf(mark, at + 1)) {
            const qsizetype after = at + mark.size();
            if (after >= t.size() || t.at(after) != QLatin1Char('I'))
                return true;
        }
        return false;
    };
    // The grades are tested from G1 downwards and the first match wins; SG counts only when no G
    // grade matched, and OTHER is the fallback.
    if (t.contains(u"G1") || t.contains(u"GⅠ") || standalone(u"GI"))
        return QStringLiteral("G1");
    if (t.contains(u"G2") || t.contains(u"GⅡ") || standalone(u"GII"))
        return QStringLiteral("G2");
    if (t.contains(u"G3") || t.contains(u"GⅢ") || t.contains(u"GIII"))
        return QStringLiteral("G3");
    if (t.contains(u"SG"))
        return QStringLiteral("SG");
    return QStringLiteral("OTHER");
}

float cBangumiFile::TokutenrituOf(const QString& seiseki)
{
    double points = 0;
    int counted = 0;
    for (QChar c : seiseki) {
        switch (c.unicode()) {
        case '1': points += 10; break;
        case '2': points += 8; break;
        case '3': points += 6; break;
        case '4': points += 4; break;
        case '5': points += 2; break;
        case '6': points += 1; break;
        case 'F':
        case 'L': points -= 10; break;
        case 'S':
        case 'K': break;
        default: continue;
        }
        ++counted;
    }
    return counted == 0 ? 0.0f : float(points / counted);
}

// ---------------------------------------------------------------------------------------------
// Properties

const cBangumiFile::Race& cBangumiFile::race(int intRaceNo) const
{
    // The range is the fixed capacity, not raceNumbers_, so a race past the loaded ones returns
    // its cleared values.
    if (intRaceNo < 1 || intRaceNo > kMaxRaces)
        RaiseError(ErrIndexOutOfRange);
    return races_[size_t(intRaceNo - 1)];
}

const cBangumiFile::Entry& cBangumiFile::entry(int intRaceNo, int intWakuNo) const
{
    if (intRaceNo < 1 || intRaceNo > kMaxRaces || intWakuNo < 1 || intWakuNo > kFrames)
        RaiseError(ErrIndexOutOfRange);
    return entries_[size_t(intRaceNo - 1)][size_t(intWakuNo - 1)];
}

const cBangumiFile::Entry* cBangumiFile::firstEntryOf(int intIndex) const
{
    // Looks for the participant's first entry in race-major order; an index outside the list
    // raises through ParticipationSenyuNo.
    const QString no = ParticipationSenyuNo(intIndex);
    for (int r = 0; r < raceNumbers_; ++r)
        for (const Entry& e : entries_[size_t(r)])
            if (e.sensyuNo == no)
                return &e;
    return nullptr;
}

int cBangumiFile::SensyuNoToIndex(const QString& strSensyuNo) const
{
    // The result is the 1-based position in the sorted list, or 0 when the number is absent; with
    // duplicates, the first position wins.
    for (qsizetype i = 0; i < participants_.size(); ++i)
        if (QStringView(participants_.at(i)).compare(strSensyuNo, Qt::CaseSensitive) == 0)
            return int(i) + 1;
    return 0;
}

QString cBangumiFile::ParticipationSenyuNo(int index) const
{
    if (index < 1 || index > participants_.size())
        RaiseError(ErrIndexOutOfRange);
    return participants_.at(index - 1);
}

QString cBangumiFile::IndexToSenyuName(int intIndex) const
{
    // The IndexTo readers take the participant's first entry, and without one they return an empty
    // text or 0.
    const Entry* e = firstEntryOf(intIndex);
    return e ? e->sensyuName : QString();
}

QString cBangumiFile::IndexToSenyuClass(int intIndex) const
{
    const Entry* e = firstEntryOf(intIndex);
    return e ? e->sensyuClass : QString();
}

float cBangumiFile::IndexToSenyuZenkokuSyoritu(int intIndex) const
{
    const Entry* e = firstEntryOf(intIndex);
    return e ? e->zenkokuSyoritu : 0.0f;
}

float cBangumiFile::IndexToSenyuZenkokuFSyoritu(int intIndex) const
{
    const Entry* e = firstEntryOf(intIndex);
    return e ? e->zenkokuFSyoritu : 0.0f;
}

float cBangumiFile::IndexToTokutenritu(int intIndex) const
{
    const Entry* e = firstEntryOf(intIndex);
    return e ? e->tokutenritu : 0.0f;
}

// The race readers are 1-based and raise ErrIndexOutOfRange outside 1 to kMaxRaces.
QString cBangumiFile::RaceTitle(int intRaceNo) const { return race(intRaceNo).raceTitle; }
QString cBangumiFile::ClosingHour(int intRaceNo) const { return race(intRaceNo).closingHour; }
int cBangumiFile::VoteType(int intRaceNo) const { return race(intRaceNo).voteType; }
bool cBangumiFile::CourseFix(int intRaceNo) const { return race(intRaceNo).courseFix; }

// Overwrites the closing hour that readBlock derived; the const race() call serves only to check
// the range.
void cBangumiFile::ClosingHour(int intRaceNo, const QString& Value)
{
    race(intRaceNo); // range check
    races_[size_t(intRaceNo - 1)].closingHour = Value;
}

// The entry readers take a 1-based race and frame, check them against the fixed capacity, and
// raise ErrIndexOutOfRange outside it.
QString cBangumiFile::SensyuNo(int r, int w) const { return entry(r, w).sensyuNo; }
QString cBangumiFile::SensyuName(int r, int w) const { return entry(r, w).sensyuName; }
int cBangumiFile::SensyuAge(int r, int w) const { return entry(r, w).sensyuAge; }
QString cBangumiFile::SensyuBirthplace(int r, int w) const { return entry(r, w).sensyuBirthplace; }
int cBangumiFile::SensyuWeight(int r, int w) const { return entry(r, w).sensyuWeight; }
QString cBangumiFile::SensyuClass(int r, int w) const { return entry(r, w).sensyuClass; }
float cBangumiFile::SensyuZenkokuSyoritu(int r, int w) const { return entry(r, w).zenkokuSyoritu; }
float cBangumiFile::SensyuZenkokuFSyoritu(int r, int w) const { return entry(r, w).zenkokuFSyoritu; }
float cBangumiFile::SensyuTochiSyoritu(int r, int w) const { return entry(r, w).tochiSyoritu; }
float cBangumiFile::SensyuTochiFSyoritu(int r, int w) const { return entry(r, w).tochiFSyoritu; }
QString cBangumiFile::MotorNo(int r, int w) const { return entry(r, w).motorNo; }
float cBangumiFile::MotorFSyoritu(int r, int w) const { return entry(r, w).motorFSyoritu; }
QString cBangumiFile::BoatNo(int r, int w) const { return entry(r, w).boatNo; }
float cBangumiFile::BoatFSyoritu(int r, int w) const { return entry(r, w).boatFSyoritu; }
QString cBangumiFile::Seiseki(int r, int w) const { return entry(r, w).seiseki; }
int cBangumiFile::Hayami(int r, int w) const { return entry(r, w).hayami; }
float cBangumiFile::Tokutenritu(int r, int w) const { return entry(r, w).tokutenritu; }
int cBangumiFile::TokutenrituOrder(int r, int w) const { return entry(r, w).tokutenrituOrder; }
float cBangumiFile::Tansyoritu(int r, int w) const { return entry(r, w).tansyoritu; }
