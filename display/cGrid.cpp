/*
 * Keeps a table of cells in memory as columns of rows, lays them out as adjoining rectangles, and
 * maps points back to cells. It paints each cell's fill, its formatted and wrapped text and
 * optional grid lines through a GridSurface. Init must come first: it binds the surface, builds
 * cells_, lays out positions with reLayout and paints; before that, surface() raises the not-set
 * error. Setters change state, then repaint one cell through DrawCells(col, row) or all of it
 * through redrawAll, and width and height changes go through changeLayout so an overflow restores
 * the previous cells. Positions and sums are computed in 64 bits and narrowed by toLong, and some
 * entry points catch their own errors and keep only the description in lastErrText_.
 */
#include "display/cGrid.h"

#include "common/cp932.h"
#include "common/errors.h"
#include "common/format.h"
#include "common/strutil.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace {

// Error number raised by surface() when no surface has been bound by Init.
constexpr int kErrObjectNotSet = 91;

// A function-local static, so the text is built once on first use and shared by surface() and
// Reset.
const QString& objectNotSetText()
{
    static const QString text = QStringLiteral("オブジェクト変数または With ブロック変数が設定されていません。");
    return text;
}

// 32-bit results: a sum that leaves the range is an overflow (error 6), never a wrap.
int toLong(qint64 value)
{
    // Example: INT_MAX + 1 held in qint64 is 2147483648, above the int maximum, so this raises the
    // overflow error instead of returning a negative value.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        RaiseError(ErrOverflow);
    return int(value);
}

// Counts passed through here are kept within 1..kMaxCount; e.g. 0 becomes 1 and 300 becomes 256.
int clampCount(int value) { return std::clamp(value, 1, cGrid::kMaxCount); }

// One character of the text at i: a surrogate pair stays together.
QString charAt(const QString& text, qsizetype i)
{
    // Without the pairing, measuring and wrapping in SplitCellText could split a character outside
    // the Basic Multilingual Plane into halves; a lone high surrogate at the end is returned by
    // itself.
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return text.mid(i, 2);
    return text.mid(i, 1);
}

// Tries full date-times first, then dates alone at midnight, then times alone on a fixed base
// date; the first format that yields a valid value wins, and an invalid QDateTime means none
// matched.
QDateTime parseDateTime(const QString& value)
{
    const QString t = value.trimmed();
    // Single-letter fields accept one or two digits, so month, day and time parts parse with or
    // without a leading zero.
    static const char* const dateTimeFormats[] = {"yyyy/M/d H:m:s", "yyyy/M/d H:m", "yyyy-M-d H:m:s", "yyyy-M-d H:m"};
    for (const char* f : dateTimeFormats) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    static const char* const dateFormats[] = {"yyyy/M/d", "yyyy-M-d"};
    for (const char* f : dateFormats) {
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    static const char* const timeFormats[] = {"H:m:s", "H:m"};
    for (const char* f : timeFormats) {
        const QTime tm = QTime::fromString(t, QLatin1String(f));
        if (tm.isValid())
            return QDateTime(QDate(1899, 12, 30), tm);
    }
    return {};
}

} // namespace

// ---------------------------------------------------------------- helpers

int cGrid::Div(double a, double b)
{
    // Each operand is converted by CLng first, so the quotient comes from the converted whole
    // numbers rather than from the doubles.
    const qint64 x = CLng(a);
    const qint64 y = CLng(b);
    // A divisor that converts to 0 raises the division error before any division happens.
    if (y == 0)
        RaiseError(ErrDivisionByZero);
    // Example: Div(-7, 2) gives -7 / 2 = -3, not -4.
    return toLong(x / y); // C++ division truncates toward zero
}

// Picks formatting by pattern kind: '@' marks a text pattern, a numeric value gets a number
// format, and any other pattern with a date or time letter is tried as a date; each failed branch
// falls back to the unchanged value.
QString cGrid::FormatCellText(const GridCell& cell)
{
    const QString& pattern = cell.Format;
    const QString& value = cell.Value;
    if (pattern.isEmpty())
        return value;
    // '@' is tested before the numeric check, so a pattern containing '@' is treated as text even
    // for numeric values.
    if (pattern.contains(QLatin1Char('@')))
        return FormatText(value, pattern);
    if (IsNumeric(value)) {
        bool ok = false;
        const double number = value.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return value; // beyond double range: nothing sensible to format
        return Format(number, pattern);
    }
    static const QString dateTokens = QStringLiteral("ymdhnsYMDHNS");
    // Letters are matched in either case; e.g. "hh:nn" qualifies, while "#,##0" with a non-numeric
    // value does not and returns the value as it is.
    const bool datePattern = std::any_of(pattern.begin(), pattern.end(), [](QChar c) { return dateTokens.contains(c); });
    if (datePattern) {
        // A value that no format in parseDateTime accepts falls through to the unchanged text.
        const QDateTime dt = parseDateTime(value);
        if (dt.isValid())
            return FormatDateTime(dt, pattern);
    }
    return value; // text that is neither number nor date is shown as it is
}

// Every painting and measuring path goes through here, so a call before Init raises the not-set
// error with its text instead of dereferencing null.
GridSurface& cGrid::surface() const
{
    if (!surface_)
        RaiseError(kErrObjectNotSet, objectNotSetText());
    return *surface_;
}

// Must be called only inside a catch block: the bare throw rethrows the exception being handled so
// its type can be told apart. QvError keeps its own description, and other standard exceptions
// give their what() text.
void cGrid::recordError()
{
    try {
        throw;
    } catch (const QvError& e) {
        lastErrText_ = e.description();
    } catch (const std::exception& e) {
        lastErrText_ = QString::fromLocal8Bit(e.what());
    }
}

// Bounds come from the cell storage, not cols_ or rows_, so checks match what cells_ actually
// holds.
void cGrid::checkCol(int col) const
{
    if (col < 0 || col >= tableCols())
        RaiseError(ErrIndexOutOfRange);
}

// The row count is read from the first column; createCells and Rows size every column alike.
void cGrid::checkRow(int row) const
{
    if (row < 0 || row >= tableRows())
        RaiseError(ErrIndexOutOfRange);
}

// Both overloads validate before indexing, so an out-of-range pair raises the index error without
// touching storage.
GridCell& cGrid::cellRef(int col, int row)
{
    checkCol(col);
    checkRow(row);
    return cells_[col][row];
}

const GridCell& cGrid::cellRef(int col, int row) const
{
    checkCol(col);
    checkRow(row);
    return cells_[col][row];
}

const GridCell& cGrid::Cell(int col, int row) const { return cellRef(col, row); }

// The flags cross: headerCol_ marks row 0 as header and headerRow_ marks column 0, matching
// DataRows and DataCols.
bool cGrid::isHeader(int col, int row) const { return (headerCol_ && row == 0) || (headerRow_ && col == 0); }

// Sums the widths of the 91 characters from code 32 through 122 and divides by 91; e.g. a
// fixed-pitch font of width 7 gives 637 / 91 = 7. Integer division drops any remainder.
int cGrid::AvgCharWidth()
{
    try {
        const GridSurface& s = surface();
        qint64 sum = 0;
        for (char16_t ch = 32; ch <= 122; ++ch)
            sum += s.TextWidth(QString(QChar(ch)));
        return toLong(sum / 91);
    } catch (const std::exception&) {
        recordError();
        return 0;
    }
}

// Same average over heights; textLineHeight calls it for every row-height request.
int cGrid::AvgCharHeight()
{
    try {
        const GridSurface& s = surface();
        qint64 sum = 0;
        for (char16_t ch = 32; ch <= 122; ++ch)
            sum += s.TextHeight(QString(QChar(ch)));
        return toLong(sum / 91);
    } catch (const std::exception&) {
        recordError();
        return 0;
    }
}

// Spreads the surface width, less the grid's left offset, evenly over cols_; e.g. width 400, left_
// 0 and 4 columns give 100 each.
int cGrid::FitColWidth()
{
    try {
        return Div(double(surface().ScaleWidth()) - left_, cols_);
    } catch (const std::exception&) {
        recordError();
        return 0;
    }
}

// Same for the height less top_, spread over rows_.
int cGrid::FitRowHeight()
{
    try {
        return Div(double(surface().ScaleHeight()) - top_, rows_);
    } catch (const std::exception&) {
        recordError();
        return 0;
    }
}

// ---------------------------------------------------------------- set-up

bool cGrid::Init(GridSurface& objPicture, int Cols, int Rows, bool HeaderCol, bool HeaderRow)
{
    // Counts are clamped before anything else, so out-of-range requests still produce a table of
    // at least one cell.
    Cols = clampCount(Cols);
    Rows = clampCount(Rows);
    // Cleared first, so LastErrText is empty after a successful Init.
    lastErrText_.clear();
    try {
        // Bound before the font calls, so surface() in the later steps sees this surface.
        surface_ = &objPicture;
        GridFont font;
        font.name = QStringLiteral("ＭＳ ゴシック");
        font.size = 10.0f;
        // initCells copies the fore and back colours set here into every cell.
        objPicture.SetFont(font);
        objPicture.SetForeColor(0);
        objPicture.SetBackColor(0xFFFFFF);

        // The origin and all flags return to their defaults, so Init doubles as a full reset;
        // Reset passes the current counts and header flags back in.
        left_ = top_ = 0;
        cols_ = Cols;
        rows_ = Rows;
        headerCol_ = HeaderCol;
        headerRow_ = HeaderRow;
        headerBackColor_ = kDefaultHeaderBackColor;
        gridLine_ = true;
        gridLineColor_ = kSysColorButtonShadow;
        refreshFlg_ = true;
        cursorCol_ = cursorRow_ = 0;

        // Order matters: createCells sizes storage from the cols_ and rows_ assigned above,
        // initCells fills and lays it out, then everything is painted.
        createCells();
        initCells();
        redrawAll();
        return true;
    } catch (const std::exception&) {
        recordError();
        return false;
    }
}

// Keeps counts and header flags but resets everything else through Init; without a surface it
// records the not-set text and returns false rather than raising.
bool cGrid::Reset()
{
    if (!surface_) {
        lastErrText_ = objectNotSetText();
        return false;
    }
    return Init(*surface_, cols_, rows_, headerCol_, headerRow_);
}

// Replaces every cell with a default one, so values, formats, sizes and positions are all
// discarded.
void cGrid::createCells() { cells_ = QVector<QVector<GridCell>>(cols_, QVector<GridCell>(rows_)); }

// Gives every cell the same fitted size so the first layout fills the surface; e.g. w 100 gives
// Left 0, 100, 200 across columns. reLayout then recomputes positions from the sizes and stores
// the grid's total width and height.
void cGrid::initCells()
{
    const int w = FitColWidth();
    const int h = FitRowHeight();
    const GridSurface& s = surface();
    const ColorRef fore = s.ForeColor();
    const ColorRef back = s.BackColor();
    for (int c = 0; c < tableCols(); ++c) {
        for (int r = 0; r < tableRows(); ++r) {
            GridCell& cell = cells_[c][r];
            cell = GridCell();
            // The product is formed in 64 bits so toLong can raise on overflow.
            cell.Left = toLong(qint64(w) * c);
            cell.Top = toLong(qint64(h) * r);
            cell.Width = w;
            cell.Height = h;
            cell.ForeColor = fore;
            cell.BackColor = back;
        }
    }
    reLayout();
}

// Checks every position first and writes only when all fit in 32 bits, so an overflow
// leaves the layout as it was.
void cGrid::reLayout()
{
    const int nc = tableCols();
    const int nr = tableRows();
    // With no columns or rows, as before Init, the size is zero and nothing is indexed.
    if (nc == 0 || nr == 0) {
        width_ = height_ = 0;
        return;
    }
    for (int pass = 0; pass < 2; ++pass) {
        const bool write = pass == 1;
        for (int r = 0; r < nr; ++r) {
            // Each row chains from its own column-0 Left, which is never changed here; e.g. Left 0
            // and widths 50 and 70 give 50 and 120 for columns 1 and 2.
            qint64 x = cells_[0][r].Left;
            for (int c = 1; c < nc; ++c) {
                x += cells_[c - 1][r].Width;
                const int v = toLong(x);
                if (write)
                    cells_[c][r].Left = v;
            }
        }
        for (int c = 0; c < nc; ++c) {
            // Columns chain from their own row-0 Top in the same way, using each cell's Height.
            qint64 y = cells_[c][0].Top;
            for (int r = 1; r < nr; ++r) {
                y += cells_[c][r - 1].Height;
                const int v = toLong(y);
                if (write)
                    cells_[c][r].Top = v;
            }
        }
        // The total width comes from row 0 and the total height from column 0 only, relying on the
        // setters giving each column one width and each row one height.
        qint64 w = 0, h = 0;
        for (int c = 0; c < nc; ++c)
            w += cells_[c][0].Width;
        for (int r = 0; r < nr; ++r)
            h += cells_[0][r].Height;
        const int tw = toLong(w);
        const int th = toLong(h);
        if (write) {
            width_ = tw;
            height_ = th;
        }
    }
}

// A width or height change: applied, laid out, redrawn; an overflow puts everything back.
template <class Change>
void cGrid::changeLayout(Change change)
{
    // A full copy of the cells is taken before the change so the catch can restore it; reLayout
    // writes nothing when it throws, so only the change itself has to be undone.
    const auto before = cells_;
    change();
    try {
        reLayout();
    } catch (const std::exception&) {
        cells_ = before;
        // Rethrown after the restore, so the caller sees the overflow and no redraw happens.
        throw;
    }
    redrawAll();
}

void cGrid::SetFont(const QString& strFontName, float sngFontSize, bool blnBold, bool blnItalic)
{
    try {
        GridSurface& s = surface();
        // Starts from the current font, so an empty name or a non-positive or non-finite size
        // keeps the current value; bold and italic are always replaced.
        const GridFont old = s.Font();
        GridFont font = old;
        if (!strFontName.isEmpty())
            font.name = strFontName;
        if (std::isfinite(sngFontSize) && sngFontSize > 0)
            font.size = sngFontSize;
        font.bold = blnBold;
        font.italic = blnItalic;
        try {
            s.SetFont(font);
        } catch (const std::exception&) {
            // An unknown face must not cost the size and style: keep the old face.
            font.name = old.name;
            // If this retry also throws, the outer handler swallows it and lastErrText_ is left
            // untouched.
            s.SetFont(font);
        }
    } catch (const std::exception&) {
        // Silent by design: font trouble is never worth a message.
    }
}

void cGrid::FormatString(const QString& strFormat)
{
    struct Item {
        QString text;
        int align = 0;
    };
    // Starts with one item, so an empty format still yields one item with empty text and alignment
    // 0.
    QVector<Item> items(1);
    // '|' starts a new item, '\' takes the next character literally, and '<', '^' and '>' set
    // alignment 1, 2 or 3; e.g. "<Name|^Qty|>Price" gives three items, Name left, Qty centred,
    // Price right.
    for (qsizetype i = 0; i < strFormat.size(); ++i) {
        const QChar ch = strFormat.at(i);
        if (ch == QLatin1Char('|')) {
            items.append(Item());
        } else if (ch == QLatin1Char('\\')) {
            // A trailing '\' with nothing after it is dropped.
            if (i + 1 < strFormat.size())
                items.last().text += strFormat.at(++i);
        } else if (ch == QLatin1Char('<')) {
            items.last().align = 1;
        } else if (ch == QLatin1Char('^')) {
            items.last().align = 2;
        } else if (ch == QLatin1Char('>')) {
            items.last().align = 3;
        } else {
            items.last().text += ch;
        }
    }

    // Items beyond the table's columns are ignored, and columns beyond the items stay untouched.
    const int used = std::min(int(items.size()), tableCols());
    // Each width is the text's Cp932ByteLength times the average character width plus both
    // offsets; e.g. "Qty" is 3 bytes, so with average 7 and offset 2 the width is 21 + 4 = 25.
    // Widths are computed before changeLayout, so an overflow raises with no cell changed.
    const int m = AvgCharWidth();
    QVector<int> widths(used);
    for (int j = 0; j < used; ++j)
        widths[j] = toLong(qint64(Cp932ByteLength(items[j].text)) * m + 2LL * textOffsetX_);

    changeLayout([&] {
        for (int j = 0; j < used; ++j) {
            // Only row 0 receives the text, while width and alignment apply to the whole column.
            cells_[j][0].Value = items[j].text;
            for (GridCell& cell : cells_[j]) {
                cell.Width = widths[j];
                cell.TextAlign = items[j].align;
            }
        }
    });
}

// ---------------------------------------------------------------- painting

void cGrid::DrawCells(int col, int row)
{
    // Skipped while refreshing is off or the surface reports it does not paint; with no surface
    // the test passes and surface() below records the not-set error.
    if (!refreshFlg_ || (surface_ && !surface_->Paints()))
        return;
    GridSurface* hidden = nullptr;
    try {
        GridSurface& s = surface();
        s.Hide();
        // Set only after Hide succeeded, so Show is called exactly when a Hide happened, even if
        // painting then throws.
        hidden = &s;
        if (col < 0 || row < 0) {
            // A full redraw clears first, so cells left from a larger earlier layout disappear.
            s.Clear();
            for (int c = 0; c < tableCols(); ++c)
                for (int r = 0; r < tableRows(); ++r)
                    paintCell(c, r);
        } else {
            // Bad indices here end up in lastErrText_ instead of reaching the caller.
            checkCol(col);
            checkRow(row);
            paintCell(col, row);
        }
    } catch (const std::exception&) {
        recordError();
    }
    if (hidden) {
        try {
            hidden->Show();
        } catch (const std::exception&) {
            recordError();
        }
    }
}

void cGrid::paintCell(int col, int row)
{
    GridSurface& s = surface();
    const GridCell& cell = cells_[col][row];
    // Cell positions are relative to the grid origin; e.g. left_ 10 and Left 100 put x1 at 110 on
    // the surface.
    const int x1 = toLong(qint64(left_) + cell.Left);
    const int y1 = toLong(qint64(top_) + cell.Top);
    const int x2 = toLong(qint64(x1) + cell.Width);
    const int y2 = toLong(qint64(y1) + cell.Height);
    // Fill, then text, then frame, so a grid line is drawn over text that touches the edge.
    s.FillRect(x1, y1, x2, y2, isHeader(col, row) ? headerBackColor_ : cell.BackColor);
    drawCellText(cell);
    if (gridLine_)
        s.FrameRect(x1, y1, x2, y2, gridLineColor_);
}

void cGrid::drawCellText(const GridCell& cell)
{
    GridSurface& s = surface();
    const QStringList lines = SplitCellText(cell);
    if (lines.isEmpty())
        return;
    // The block of lines is placed vertically once; each line then advances y by its own measured
    // height and is placed horizontally on its own.
    qint64 y = qint64(top_) + textPosY(cell, int(lines.size()));
    for (const QString& line : lines) {
        const int x = toLong(qint64(left_) + textPosX(cell, line) + 1);
        // Empty lines still advance y, so blank lines made by carriage returns keep their space.
        if (!line.isEmpty())
            s.DrawText(x, toLong(y), line, cell.ForeColor);
        y += s.TextHeight(line);
    }
}

int cGrid::textPosX(const GridCell& cell, const QString& line) const
{
    // The available width is the cell width less both offsets; text at least that wide starts at
    // the left offset whatever the alignment.
    const qint64 w = surface().TextWidth(line);
    const qint64 avail = qint64(cell.Width) - 2LL * textOffsetX_;
    const qint64 start = qint64(cell.Left) + textOffsetX_;
    if (w >= avail)
        return toLong(start);
    const qint64 d = avail - w;
    // Example: Width 100, offset 2, text width 40 give avail 96 and d 56; centre starts at Left +
    // 2 + 28, right at Left + 2 + 56.
    switch (cell.TextAlign) {
    case 2:
        return toLong(start + Div(double(d), 2));
    case 3:
        return toLong(start + d);
    // General alignment right-aligns numeric lines and left-aligns the rest; values other than 0,
    // 2 and 3 fall to left.
    case 0:
        return toLong(IsNumeric(line) ? start + d : start);
    default:
        return toLong(start);
    }
}

int cGrid::textPosY(const GridCell& cell, int lineCount) const
{
    // The block height uses the height of '@' times the line count, not each line's own height.
    const qint64 block = qint64(lineCount) * surface().TextHeight(QStringLiteral("@"));
    const qint64 avail = qint64(cell.Height) - 2LL * textOffsetY_;
    const qint64 start = qint64(cell.Top) + textOffsetY_;
    // Centred when the block fits, e.g. Height 30, offsets 2, two lines of 12 give avail 26, block
    // 24 and start Top + 3; otherwise top-aligned at the offset.
    if (block < avail)
        return toLong(start + Div(double(avail - block), 2));
    return toLong(start);
}

QStringList cGrid::SplitCellText(const GridCell& cell) const
{
    QStringList lines;
    // An empty Value yields no lines, and drawCellText then draws nothing.
    if (cell.Value.isEmpty())
        return lines;
    const QString text = FormatCellText(cell);
    const GridSurface& s = surface();
    const qint64 maxW = qint64(cell.Width) - 2LL * textOffsetX_;
    const qint64 maxH = qint64(cell.Height) - 2LL * textOffsetY_;

    const QString first = text.isEmpty() ? QString() : charAt(text, 0);
    // If even the first character exceeds the inner width or height, the cell shows no text at
    // all.
    if (s.TextWidth(first) > maxW || s.TextHeight(first) > maxH)
        return lines;

    QString current;
    qint64 u = 0;     // width of the current line, summed character by character
    qint64 used = 0;  // height of the lines kept so far
    // Closes the current line; false once it no longer fits, so the rest can be skipped.
    auto closeLine = [&]() {
        const qint64 h = s.TextHeight(current);
        if (used + h > maxH)
            return false;
        used += h;
        lines.append(current);
        current.clear();
        return true;
    };

    bool fits = true;
    for (qsizetype i = 0; i < text.size() && fits;) {
        const QString ch = charAt(text, i);
        i += ch.size();
        const char16_t code = ch.at(0).unicode();
        // Code 13 ends a line without being shown; a following line feed is dropped by the next
        // check, so CR LF breaks only once.
        if (code == 13) {
            fits = closeLine();
            u = 0;
            continue;
        }
        if (code < 13)
            continue; // tab, line feed and other control characters are not shown
        const qint64 w = s.TextWidth(ch);
        // Wrapping is per character, not per word: the character that would overflow starts the
        // next line; e.g. maxW 20 and widths of 7 give two characters per line.
        if (u + w > maxW) {
            fits = closeLine();
            u = 0;
            // Once a line no longer fits the height, the rest of the text is dropped.
            if (!fits)
                break;
        }
        current += ch;
        u += w;
    }
    // The last partial line is kept only if it still fits the height.
    if (fits)
        closeLine();
    // An empty result becomes one empty line, so a value that passed the first-character check
    // always gives at least one line.
    if (lines.isEmpty())
        lines.append(QString());
    return lines;
}

// ---------------------------------------------------------------- hit testing

int cGrid::ClickCol(float sngX)
{
    try {
        // With no rows there is no row 0 to read the column extents from.
        if (tableRows() == 0)
            return -1;
        const double x = sngX;
        for (int c = 0; c < tableCols(); ++c) {
            const GridCell& cell = cells_[c][0];
            const double left = double(left_) + cell.Left;
            // Strict comparisons exclude both edges, so a point exactly on a cell boundary hits no
            // cell and gives -1.
            if (left < x && x < left + cell.Width)
                return c;
        }
    } catch (const std::exception&) {
        recordError();
    }
    return -1;
}

int cGrid::ClickRow(float sngY)
{
    try {
        if (tableCols() == 0)
            return -1;
        const double y = sngY;
        for (int r = 0; r < tableRows(); ++r) {
            // Rows are found from column 0's cells, relying on each row sharing one Top and
            // Height.
            const GridCell& cell = cells_[0][r];
            const double top = double(top_) + cell.Top;
            if (top < y && y < top + cell.Height)
                return r;
        }
    } catch (const std::exception&) {
        recordError();
    }
    return -1;
}

QString cGrid::ClickValue(float sngX, float sngY)
{
    try {
        // -1 from either query means no cell; cellRef still bounds-checks the pair.
        const int c = ClickCol(sngX);
        const int r = ClickRow(sngY);
        if (c >= 0 && r >= 0)
            return cellRef(c, r).Value;
    } catch (const std::exception&) {
        recordError();
    }
    return QString();
}

void cGrid::cursorFrame(int col, int row, ColorRef color)
{
    const GridCell& cell = cells_[col][row];
    const int x1 = toLong(qint64(left_) + cell.Left);
    const int y1 = toLong(qint64(top_) + cell.Top);
    // Without grid lines the frame ends one unit further left on the right side.
    const int x2 = toLong(qint64(x1) + cell.Width - (gridLine_ ? 0 : 1));
    const int y2 = toLong(qint64(y1) + cell.Height);
    surface().FrameRect(x1, y1, x2, y2, color);
}

void cGrid::MouseMove(float sngX, float sngY)
{
    try {
        const int c = ClickCol(sngX);
        const int r = ClickRow(sngY);
        // The old cursor cell may be gone after Cols or Rows shrank the table; the redraw
        // that came with that change already removed its frame.
        if (cursorCol_ >= 0 && cursorRow_ >= 0 && cursorCol_ < tableCols() && cursorRow_ < tableRows()) {
            // The old frame is erased by drawing it again in the colour beneath: the grid line
            // colour when lines are on, otherwise the header or cell fill.
            const ColorRef erase = gridLine_ ? gridLineColor_
                : isHeader(cursorCol_, cursorRow_) ? headerBackColor_
                                                   : cells_[cursorCol_][cursorRow_].BackColor;
            // Frames are drawn directly, not through DrawCells, so they appear even while
            // RefreshFlg is off.
            cursorFrame(cursorCol_, cursorRow_, erase);
        }
        if (c >= 0 && r >= 0)
            cursorFrame(c, r, kCursorColor);
        // Stored even when -1, so a move off the grid leaves nothing to erase next time.
        cursorCol_ = c;
        cursorRow_ = r;
    } catch (const std::exception&) {
        recordError();
    }
}

// ---------------------------------------------------------------- placement

void cGrid::Move(int lngLeft, int lngTop)
{
    left_ = lngLeft;
    top_ = lngTop;
    redrawAll();
}

void cGrid::MoveCenter()
{
    const GridSurface& s = surface();
    // Centres the laid-out size in the surface; e.g. surface width 400 and width_ 250 give 75.
    // Both values are computed before either is stored, so an error leaves the position unchanged.
    const int left = Div(double(s.ScaleWidth()) - width_, 2);
    const int top = Div(double(s.ScaleHeight()) - height_, 2);
    left_ = left;
    top_ = top;
    redrawAll();
}

void cGrid::Refresh(bool blnRefreshFlgTrue)
{
    // Forces one full redraw even while refreshing is off; false restores the previous flag, true
    // leaves refreshing on.
    const bool remembered = refreshFlg_;
    refreshFlg_ = true;
    redrawAll();
    if (!blnRefreshFlgTrue)
        refreshFlg_ = remembered;
}

void cGrid::ClearGrid(int col, int row)
{
    // A negative col clears every value whatever row is; otherwise cellRef raises on bad indices
    // before anything is cleared.
    if (col < 0) {
        for (auto& column : cells_)
            for (GridCell& cell : column)
                cell.Value.clear();
    } else {
        cellRef(col, row).Value.clear();
    }
    Refresh(false);
}

void cGrid::AutoReSize()
{
    try {
        GridSurface& s = surface();
        // Sizes the surface to reach one unit past the grid's right and bottom edges; e.g. left_
        // 10 and width_ 300 give 311.
        const int w = toLong(qint64(left_) + width_ + 1);
        const int h = toLong(qint64(top_) + height_ + 1);
        s.SetScaleSize(w, h);
        redrawAll();
    } catch (const std::exception&) {
        recordError();
    }
}

// ---------------------------------------------------------------- properties

void cGrid::Cols(int intData)
{
    // Rebuilds every cell with zero sizes and positions, and no relayout runs here, so new cells
    // keep zero size until a width or height setter runs.
    cols_ = clampCount(intData);
    createCells();
    redrawAll();
}

void cGrid::Rows(int intData)
{
    // Unlike Cols, kept cells retain their values and sizes; no relayout runs here.
    rows_ = clampCount(intData);
    for (auto& column : cells_)
        column.resize(rows_); // kept rows stay, new rows start empty
    redrawAll();
}

void cGrid::TextOffsetX(int lngData)
{
    // Kept at least 1; e.g. 0 or -5 become 1. Cell sizes are not recomputed, only the text
    // placement inside them.
    textOffsetX_ = std::max(1, lngData);
    redrawAll();
}

void cGrid::TextOffsetY(int lngData)
{
    textOffsetY_ = std::max(1, lngData);
    redrawAll();
}

void cGrid::HeaderCol(bool blnData)
{
    headerCol_ = blnData;
    redrawAll();
}

void cGrid::HeaderRow(bool blnData)
{
    headerRow_ = blnData;
    redrawAll();
}

void cGrid::GridLine(bool blnData)
{
    gridLine_ = blnData;
    redrawAll();
}

void cGrid::HeaderBackColor(ColorRef lngData)
{
    headerBackColor_ = lngData;
    redrawAll();
}

void cGrid::GridLineColor(ColorRef lngData)
{
    gridLineColor_ = lngData;
    redrawAll();
}

// Cell properties take (row, col) while storage is [col][row], hence the swapped arguments to
// cellRef.
QString cGrid::CellValue(int row, int col) const { return cellRef(col, row).Value; }

void cGrid::CellValue(int row, int col, const QString& strData)
{
    cellRef(col, row).Value = strData;
    // Repaints only this cell, unlike CellTextAlign, which redraws the whole grid.
    DrawCells(col, row);
}

QString cGrid::CellText(int row, int col) const { return FormatCellText(cellRef(col, row)); }

QString cGrid::CellFormat(int row, int col) const { return cellRef(col, row).Format; }

void cGrid::CellFormat(int row, int col, const QString& strData)
{
    cellRef(col, row).Format = strData;
    DrawCells(col, row);
}

int cGrid::CellTextAlign(int row, int col) const { return cellRef(col, row).TextAlign; }

void cGrid::CellTextAlign(int row, int col, int intData)
{
    cellRef(col, row).TextAlign = intData;
    redrawAll();
}

ColorRef cGrid::CellForeColor(int row, int col) const { return cellRef(col, row).ForeColor; }

void cGrid::CellForeColor(int row, int col, ColorRef lngData)
{
    cellRef(col, row).ForeColor = lngData;
    DrawCells(col, row);
}

ColorRef cGrid::CellBackColor(int row, int col) const { return cellRef(col, row).BackColor; }

void cGrid::CellBackColor(int row, int col, ColorRef lngData)
{
    cellRef(col, row).BackColor = lngData;
    DrawCells(col, row);
}

// n times AvgCharWidth plus both offsets; e.g. 10 characters at 7 with offset 2 give 74. A failed
// measurement counts as 0, leaving only the offsets.
int cGrid::textLenWidth(int intData) { return toLong(qint64(intData) * AvgCharWidth() + 2LL * textOffsetX_); }

int cGrid::textLineHeight(int intData) { return toLong(qint64(intData) * AvgCharHeight() + 2LL * textOffsetY_); }

int cGrid::ColTextLen(int col) const
{
    const GridCell& cell = cellRef(col, 0);
    // Counts by the width of '@', not by AvgCharWidth as the setter does; e.g. inner width 70 and
    // '@' width 8 give 8.
    return Div(double(cell.Width) - 2.0 * textOffsetX_, surface().TextWidth(QStringLiteral("@")));
}

void cGrid::ColTextLen(int col, int intData)
{
    checkCol(col);
    const int w = textLenWidth(intData);
    // The width is computed before changeLayout, so an overflow there raises with no cell changed.
    changeLayout([&] {
        for (GridCell& cell : cells_[col])
            cell.Width = w;
    });
}

void cGrid::AllTextLen(int intData)
{
    const int w = textLenWidth(intData);
    changeLayout([&] {
        for (auto& column : cells_)
            for (GridCell& cell : column)
                cell.Width = w;
    });
}

int cGrid::RowTextLine(int row) const
{
    const GridCell& cell = cellRef(0, row);
    // Counts lines by the height of '@', not by AvgCharHeight as the setter does.
    return Div(double(cell.Height) - 2.0 * textOffsetY_, surface().TextHeight(QStringLiteral("@")));
}

void cGrid::RowTextLine(int row, int intData)
{
    checkRow(row);
    const int h = textLineHeight(intData);
    changeLayout([&] {
        for (auto& column : cells_)
            column[row].Height = h;
    });
}

void cGrid::AllTextLine(int intData)
{
    const int h = textLineHeight(intData);
    changeLayout([&] {
        for (auto& column : cells_)
            for (GridCell& cell : column)
                cell.Height = h;
    });
}

int cGrid::ColWidth(int col) const { return cellRef(col, 0).Width; }

void cGrid::ColWidth(int col, int lngData)
{
    // Checked before the change because the lambda indexes cells_[col] directly.
    checkCol(col);
    changeLayout([&] {
        for (GridCell& cell : cells_[col])
            cell.Width = lngData;
    });
}

void cGrid::AllWidth(int lngData)
{
    changeLayout([&] {
        for (auto& column : cells_)
            for (GridCell& cell : column)
                cell.Width = lngData;
    });
}

int cGrid::RowHeight(int row) const { return cellRef(0, row).Height; }

void cGrid::RowHeight(int row, int lngData)
{
    checkRow(row);
    changeLayout([&] {
        for (auto& column : cells_)
            column[row].Height = lngData;
    });
}

void cGrid::AllHeight(int lngData)
{
    changeLayout([&] {
        for (auto& column : cells_)
            for (GridCell& cell : column)
                cell.Height = lngData;
    });
}

void cGrid::ColTextAlign(int col, int intData)
{
    checkCol(col);
    // Alignment, colour and format do not alter the layout, so these setters write directly and
    // redraw without changeLayout.
    for (GridCell& cell : cells_[col])
        cell.TextAlign = intData;
    redrawAll();
}

void cGrid::RowTextAlign(int row, int intData)
{
    checkRow(row);
    for (auto& column : cells_)
        column[row].TextAlign = intData;
    redrawAll();
}

void cGrid::AllTextAlign(int intData)
{
    for (auto& column : cells_)
        for (GridCell& cell : column)
            cell.TextAlign = intData;
    redrawAll();
}

void cGrid::ColForeColor(int col, ColorRef lngData)
{
    checkCol(col);
    for (GridCell& cell : cells_[col])
        cell.ForeColor = lngData;
    redrawAll();
}

void cGrid::RowForeColor(int row, ColorRef lngData)
{
    checkRow(row);
    for (auto& column : cells_)
        column[row].ForeColor = lngData;
    redrawAll();
}

void cGrid::AllForeColor(ColorRef lngData)
{
    for (auto& column : cells_)
        for (GridCell& cell : column)
            cell.ForeColor = lngData;
    redrawAll();
}

void cGrid::ColBackColor(int col, ColorRef lngData)
{
    checkCol(col);
    for (GridCell& cell : cells_[col])
        cell.BackColor = lngData;
    redrawAll();
}

void cGrid::RowBackColor(int row, ColorRef lngData)
{
    checkRow(row);
    for (auto& column : cells_)
        column[row].BackColor = lngData;
    redrawAll();
}

void cGrid::AllBackColor(ColorRef lngData)
{
    for (auto& column : cells_)
        for (GridCell& cell : column)
            cell.BackColor = lngData;
    redrawAll();
}

void cGrid::ColFormat(int col, const QString& strData)
{
    checkCol(col);
    for (GridCell& cell : cells_[col])
        cell.Format = strData;
    redrawAll();
}

void cGrid::RowFormat(int row, const QString& strData)
{
    checkRow(row);
    for (auto& column : cells_)
        column[row].Format = strData;
    redrawAll();
}

void cGrid::AllFormat(const QString& strData)
{
    for (auto& column : cells_)
        for (GridCell& cell : column)
            cell.Format = strData;
    redrawAll();
}

void cGrid::Left(int lngData)
{
    // Moves the whole grid; cell positions stay relative, so only the origin changes.
    left_ = lngData;
    redrawAll();
}

void cGrid::Top(int lngData)
{
    top_ = lngData;
    redrawAll();
}

// Returns 0 when no surface is bound instead of raising, unlike the painting paths.
quintptr cGrid::hWnd() const { return surface_ ? surface_->hWnd() : 0; }

quintptr cGrid::hDc() const { return surface_ ? surface_->hDc() : 0; }
