/*
 * Gathers real results files from the test data, its archives and an optional shared folder,
 * splits them into stadium blocks, and makes randomly damaged copies. A file counts as results
 * text only if it holds both markers; archive members are unpacked into a temporary folder through
 * TextOrMember before that check. ResultsBlocks takes each block's two-byte stadium code from just
 * before its begin marker and reaches from the start of that line to the end of the matching
 * end-marker line. DamagedCopy draws every choice from the caller's generator, so one seed replays
 * the same damage.
 */
#include "support/resultsfiles.h"

#include "common/cp932.h"
#include "platform/archive.h"
#include "support/testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Both markers anywhere in the bytes pass; their order and position are not checked.
bool IsResultsFile(const QByteArray& bytes)
{
    return bytes.contains("KBGN") && bytes.contains("KEND");
}

void AddFolder(QVector<NamedBytes>& out, const QString& folder)
{
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    // One temporary folder serves the whole walk and is removed on return, after each member has
    // been read into memory.
    QTemporaryDir unpacked;
    while (it.hasNext()) {
        const QString path = it.next();
        QByteArray bytes;
        if (path.endsWith(QStringLiteral(".lzh"), Qt::CaseInsensitive)) {
            // The archive's base name inside the temporary folder is where it unpacks; an empty
            // member path skips the archive.
            const QString target = unpacked.filePath(QFileInfo(path).completeBaseName());
            const QString member = TextOrMember(path, target);
            if (member.isEmpty())
                continue;
            bytes = ReadAll(member);
        } else {
            bytes = ReadAll(path);
        }
        // An archive member is named by the archive's path, not by the unpacked file's.
        if (IsResultsFile(bytes))
            out.append({path, bytes});
    }
}

} // namespace

QVector<NamedBytes> RealResultsFiles()
{
    QVector<NamedBytes> out;
    AddFolder(out, RealData(QStringLiteral("results")));
    AddFolder(out, RealData(QStringLiteral("lzh")));
    const QString demo = QDir(TestDataDir()).filePath(QStringLiteral("../../demo/KEKKA.QVL"));
    // The demo file is added without the marker check.
    out.append({demo, ReadAll(demo)});
    // A checkout keeps the shared real files beside it; a worktree may sit deeper.
    QDir up(TestDataDir());
    // Climbs at most five levels and takes only the nearest shared folder; cdUp failing at the
    // root ends the search early.
    for (int level = 0; level < 5 && up.cdUp(); ++level) {
        const QString shared = up.filePath(QStringLiteral("shared/realdata"));
        if (QFileInfo(shared).isDir()) {
            AddFolder(out, shared);
            break;
        }
    }
    return out;
}

QVector<NamedBytes> ResultsBlocks(const QByteArray& file)
{
    QVector<NamedBytes> out;
    // `at >= 2` ends the loop when indexOf returns -1 and also when a marker sits too near the
    // start to have a code before it; each next search begins past the current marker.
    for (qsizetype at = file.indexOf("KBGN"); at >= 2; at = file.indexOf("KBGN", at + 4)) {
        const QByteArray code = file.mid(at - 2, 2);
        const qsizetype start = file.lastIndexOf('\n', at) + 1;
        // The end marker must carry the same code, e.g. "12KBGN" pairs with "12KEND"; a block
        // without one is dropped, and one whose end line has no newline runs to the end of the
        // file.
        qsizetype end = file.indexOf(code + "KEND", at);
        if (end < 0)
            continue;
        end = file.indexOf('\n', end);
        out.append({QString::fromLatin1(code), file.mid(start, end < 0 ? -1 : end + 1 - start)});
    }
    return out;
}

QByteArray DamagedCopy(const QByteArray& bytes, std::mt19937& random)
{
    // Built once: the text pieces go through TextToCp932 to match the file's encoding, the raw
    // byte pieces are appended unchanged.
    static const QVector<QByteArray> pieces = [] {
        QVector<QByteArray> p;
        for (const char16_t* text :
             {u" ", u"  ", u"0", u"1", u"6", u"7", u"9", u".", u"-", u"+", u"e", u"E5", u"1e400", u"F", u"L",
              u"K", u"S", u"R", u"\t", u"人気", u"不成立", u"特払い", u"単勝", u"複勝", u"２連単", u"２連複",
              u"３連単", u"３連複", u"拡連複", u"中止", u"中　止", u"着", u"波", u"[払戻金]", u"レース不成立",
              u"　", u"ボートレース", u"競艇場", u"９", u"１", u"ｱ", u"12R", u" 1R ", u"13R", u"1-6", u"1-6-2",
              u"6-6", u"0-1", u"99999999999", u"0.5", u"-0", u" .  ", u"KEND", u"KBGN"})
            p.append(TextToCp932(QString::fromUtf16(text)));
        p.append(QByteArray("\r"));
        p.append(QByteArray("\n"));
        p.append(QByteArray("\x0b"));
        p.append(QByteArray("\x81"));
        p.append(QByteArray("\xff"));
        p.append(QByteArray("\x82\xa0\x82"));
        return p;
    }();
    static const QByteArray someBytes(" 0123456789.-FLKR");
    // Where a line's kind is decided: its first columns.
    static const QByteArray headBytes(" \t\v\f\r0169RFKLAZ-");

    QList<QByteArray> lines = bytes.split('\n');
    // A uniform index from 0 to n - 1; each call here passes n of at least 1, thanks to the
    // emptiness checks and the "+ 1" sizes.
    auto pick = [&](qsizetype n) { return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(random)); };
    // One to three edits; a cut returns at once, so edits still to come in that call are not made.
    const int edits = 1 + int(pick(3));
    for (int e = 0; e < edits && !lines.isEmpty(); ++e) {
        // Deleting, repeating and moving choose their own positions and ignore this line; the
        // repeat copies it first, because inserting can invalidate the reference.
        QByteArray& line = lines[pick(lines.size())];
        switch (pick(9)) {
        case 0:
        case 1: { // a piece over part of a line, or into it
            const qsizetype at = pick(line.size() + 1);
            // Up to three bytes are replaced, never past the line end; at `at` equal to the size
            // the piece is appended, and with a length of 0 it is inserted.
            line.replace(at, std::min(pick(4), line.size() - at), pieces.at(pick(pieces.size())));
            break;
        }
        case 2: // one character of a column
            if (!line.isEmpty())
                line[pick(line.size())] = someBytes.at(pick(someBytes.size()));
            break;
        case 3:
            lines.removeAt(pick(lines.size()));
            break;
        case 4: {
            const QByteArray copy = line;
            lines.insert(pick(lines.size() + 1), copy);
            break;
        }
        case 5:
            lines.move(pick(lines.size()), pick(lines.size()));
            break;
        case 6: // a line end of another kind
            // Toggles a trailing CR, turning a CRLF line into LF or the reverse.
            if (line.endsWith('\r'))
                line.chop(1);
            else
                line.append('\r');
            break;
        case 8: // one of the first columns
            if (!line.isEmpty())
                line[pick(std::min<qsizetype>(line.size(), 14))] = headBytes.at(pick(headBytes.size()));
            break;
        case 7: // cut short
            // The cut happens only one time in four, otherwise this edit does nothing; it may keep
            // anything from no bytes to all of them.
            if (pick(4) == 0) {
                QByteArray joined = lines.join('\n');
                joined.truncate(pick(joined.size() + 1));
                return joined;
            }
            break;
        }
    }
    // Joining with LF restores the split's separators, and a trailing newline survives because
    // split left an empty last element.
    return lines.join('\n');
}

QVector<NamedBytes> RealResultsBlocks()
{
    QVector<NamedBytes> blocks;
    // Only names containing "results/K" are split, so archive members, named by their archive's
    // path, and other files are left out unless their path holds that fragment.
    for (const NamedBytes& file : RealResultsFiles())
        if (file.name.contains(QStringLiteral("results/K")))
            blocks += ResultsBlocks(file.bytes);
    return blocks;
}
