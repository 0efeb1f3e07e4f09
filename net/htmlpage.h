#pragma once
// A parsed HTML page (libxml2's lenient HTML parser) with XPath queries, and the table walk the
// odds readers share: each cell placed in its row and column with row and column spans applied,
// so a reader takes a cell's neighbours from the table itself, never from the document order.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

struct _xmlDoc;
struct _xmlNode;
struct _xmlXPathContext;
using HtmlNode = _xmlNode*;

// Pages above this size are not read at all (the organizer's largest are ~150 kB).
inline constexpr qsizetype kMaxPageBytes = 4 << 20;

class HtmlPage {
public:
    // The bytes are taken as UTF-8. An empty or oversized page gives !ok().
    explicit HtmlPage(QByteArrayView bytes);
    ~HtmlPage();
    HtmlPage(const HtmlPage&) = delete;
    HtmlPage& operator=(const HtmlPage&) = delete;

    bool ok() const { return doc_ != nullptr; }
    // Element nodes matching the expression, relative to `context` (the document when null).
    std::vector<HtmlNode> Select(const char* xpath, HtmlNode context = nullptr) const;
    HtmlNode First(const char* xpath, HtmlNode context = nullptr) const;

    static QString Text(HtmlNode node); // text content, blanks collapsed, ends trimmed
    static QString Attr(HtmlNode node, const char* name);
    // The attribute's UTF-8 bytes, as a view into the page where it can be (valid while the
    // page lives); empty when absent.
    static QByteArray AttrBytes(HtmlNode node, const char* name);
    static bool HasClass(HtmlNode node, const char* cls);
    static bool IsElement(HtmlNode node, const char* name);
    static HtmlNode Parent(HtmlNode node);

private:
    _xmlDoc* doc_ = nullptr;
    _xmlXPathContext* xpath_ = nullptr;
};

// The page's <main> element with its tags, where the organizer's race pages keep their tables
// and their own links: the navigation around it is some half of a page's elements and the parse
// is most of a read. The whole page when it has no <main>, or its tags are out of order.
QByteArrayView MainElementOf(QByteArrayView page);

// The cells of a table section by position: grid[row][column] is the cell covering that place
// (a cell with rowspan or colspan covers several), null where no cell does. `rowsXPath`
// selects the rows relative to the table ("./thead/tr", "./tbody/tr|./tr").
using TableGrid = std::vector<std::vector<HtmlNode>>;
TableGrid GridOf(const HtmlPage& page, HtmlNode table, const char* rowsXPath);
