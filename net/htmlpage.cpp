/*
 * Owns a libxml2 HTML document and its XPath context in HtmlPage, and frees both in the
 * destructor. Select evaluates expressions compiled once per thread and keeps only element nodes.
 * The static helpers read text and attributes, with a copy-free path for the common single text
 * child. MainElementOf narrows the bytes before they are parsed, and GridOf lays a table's rows
 * out by position. Every node handed out points into the document and is valid only while its
 * HtmlPage lives.
 */
#include "net/htmlpage.h"

#include <QList>
#include <QStringView>

#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// libxml2 keeps process-wide tables; set them up once, before threads use the parser.
void initParser()
{
    // call_once makes the first thread run the setup while any others wait for it to finish.
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

// Parse errors are expected on real pages; keep them off standard error.
void quiet(void*, const char*, ...) {}

// The readers ask the same few expressions of every page: each thread compiles each once.
xmlXPathCompExprPtr compiledXPath(const char* xpath)
{
    // The destructor runs at thread exit and frees that thread's compiled expressions.
    struct Cache {
        std::unordered_map<std::string, xmlXPathCompExprPtr> compiled;
        ~Cache()
        {
            for (auto& [text, comp] : compiled)
                if (comp)
                    xmlXPathFreeCompExpr(comp);
        }
    };
    thread_local Cache cache;
    // A failed compile is stored as null too, so a bad expression is not compiled again and Select
    // returns nothing for it.
    auto [it, added] = cache.compiled.try_emplace(std::string(xpath), nullptr);
    if (added)
        it->second = xmlXPathCompile(reinterpret_cast<const xmlChar*>(xpath));
    return it->second;
}

} // namespace

QByteArrayView MainElementOf(QByteArrayView page)
{
    // An oversized page is returned whole so that HtmlPage refuses it as well.
    if (page.size() > kMaxPageBytes)
        return page; // refused whole, however small its <main>
    const std::string_view text(page.data(), size_t(page.size()));
    size_t start = std::string_view::npos;
    // A match needs a blank or '>' right after the tag name, so "<main>" and "<main class" are
    // taken while longer tag names starting with "main" are passed over.
    for (size_t at = text.find("<main"); at != std::string_view::npos; at = text.find("<main", at + 5)) {
        const char next = at + 5 < text.size() ? text[at + 5] : '\0';
        if (next == '>' || next == ' ' || next == '\t' || next == '\n' || next == '\r') {
            start = at;
            break;
        }
    }
    // The last closing tag is used, so a nested or repeated closing tag stays inside the slice.
    const size_t end = text.rfind("</main>");
    if (start == std::string_view::npos || end == std::string_view::npos || end < start)
        return page;
    // With start 100 and end 500 the slice is 407 bytes, the seven of "</main>" included.
    return page.sliced(qsizetype(start), qsizetype(end + 7 - start));
}

HtmlPage::HtmlPage(QByteArrayView bytes)
{
    // doc_ stays null, so ok() is false and every Select returns empty.
    if (bytes.isEmpty() || bytes.size() > kMaxPageBytes)
        return;
    initParser();
    xmlSetGenericErrorFunc(nullptr, quiet);
    // Recovery keeps the parse going through broken markup, NONET keeps it off the network, and
    // NOBLANKS drops blank-only text nodes.
    doc_ = htmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, "UTF-8",
                          HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET
                              | HTML_PARSE_COMPACT | HTML_PARSE_NOBLANKS);
    if (doc_) {
        xpath_ = xmlXPathNewContext(doc_);
        // Without a context the document is freed too, so doc_ non-null always implies xpath_
        // non-null.
        if (!xpath_) {
            xmlFreeDoc(doc_);
            doc_ = nullptr;
        }
    }
}

HtmlPage::~HtmlPage()
{
    if (xpath_)
        xmlXPathFreeContext(xpath_);
    if (doc_)
        xmlFreeDoc(doc_);
}

std::vector<HtmlNode> HtmlPage::Select(const char* xpath, HtmlNode context) const
{
    std::vector<HtmlNode> out;
    if (!doc_)
        return out;
    // Select sets the node of the page's one context on each call, so calls on the same page must
    // not run at once.
    xpath_->node = context ? context : reinterpret_cast<xmlNodePtr>(doc_);
    xmlXPathCompExprPtr compiled = compiledXPath(xpath);
    xmlXPathObjectPtr result = compiled ? xmlXPathCompiledEval(compiled, xpath_) : nullptr;
    if (!result)
        return out;
    // Results that are not node sets, such as numbers or strings, give an empty vector.
    if (result->type == XPATH_NODESET && result->nodesetval) {
        const xmlNodeSetPtr set = result->nodesetval;
        out.reserve(size_t(set->nodeNr));
        for (int i = 0; i < set->nodeNr; ++i)
            if (set->nodeTab[i]->type == XML_ELEMENT_NODE)
                out.push_back(set->nodeTab[i]);
    }
    // Only the result object is freed; the nodes belong to the document.
    xmlXPathFreeObject(result);
    return out;
}

HtmlNode HtmlPage::First(const char* xpath, HtmlNode context) const
{
    const std::vector<HtmlNode> nodes = Select(xpath, context);
    return nodes.empty() ? nullptr : nodes.front();
}

namespace {

bool isAscii(const xmlChar* text, size_t* length)
{
    size_t n = 0;
    for (; text[n]; ++n)
        if (text[n] >= 0x80)
            return false;
    *length = n;
    return true;
}

// The one text node an element holds, or null (no text, markup inside, entities).
const xmlChar* onlyText(HtmlNode node)
{
    if (!node || node->type != XML_ELEMENT_NODE)
        return nullptr;
    const xmlNode* child = node->children;
    if (!child || child->next || child->type != XML_TEXT_NODE || !child->content)
        return nullptr;
    return child->content;
}

} // namespace

QString HtmlPage::Text(HtmlNode node)
{
    if (!node)
        return {};
    // Most cells hold one ASCII text ("1", "12.3"): collapse its blanks without the copies.
    size_t length = 0;
    if (const xmlChar* only = onlyText(node); only && isAscii(only, &length)) {
        const auto blank = [](xmlChar c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        QString text;
        text.reserve(qsizetype(length));
        bool pending = false;
        for (size_t i = 0; i < length; ++i) {
            if (blank(only[i])) {
                // pending is set only after some text, so leading blanks vanish, trailing blanks
                // are never written, and "  1  2 " becomes "1 2".
                pending = !text.isEmpty();
                continue;
            }
            if (pending)
                text.append(QLatin1Char(' '));
            pending = false;
            text.append(QLatin1Char(char(only[i])));
        }
        return text;
    }
    // The slow path joins all descendant text into a buffer the caller must free.
    xmlChar* content = xmlNodeGetContent(node);
    if (!content)
        return {};
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(content));
    xmlFree(content);
    text.replace(QChar(char16_t(0xA0)), QLatin1Char(' ')); // &nbsp;
    return text.simplified();
}

QString HtmlPage::Attr(HtmlNode node, const char* name)
{
    return QString::fromUtf8(AttrBytes(node, name));
}

QByteArray HtmlPage::AttrBytes(HtmlNode node, const char* name)
{
    if (!node || node->type != XML_ELEMENT_NODE)
        return {};
    for (const xmlAttr* a = node->properties; a; a = a->next) {
        if (!xmlStrEqual(a->name, reinterpret_cast<const xmlChar*>(name)))
            continue;
        const xmlNode* child = a->children;
        if (!child)
            return {};
        // A single text child is returned without a copy, pointing into the page.
        if (!child->next && child->type == XML_TEXT_NODE && child->content) {
            const char* text = reinterpret_cast<const char*>(child->content);
            return QByteArray::fromRawData(text, qsizetype(std::strlen(text)));
        }
        // Entity or mixed children fall through to xmlGetProp, which returns a copy.
        break;
    }
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value)
        return {};
    const QByteArray bytes(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return bytes;
}

bool HtmlPage::HasClass(HtmlNode node, const char* cls)
{
    // Class names are split on single spaces; double spaces give empty pieces that never match a
    // non-empty name.
    const QByteArray classes = AttrBytes(node, "class");
    const QByteArrayView wanted(cls);
    for (qsizetype at = 0; at < classes.size();) {
        qsizetype end = classes.indexOf(' ', at);
        if (end < 0)
            end = classes.size();
        if (QByteArrayView(classes).sliced(at, end - at) == wanted)
            return true;
        at = end + 1;
    }
    return false;
}

bool HtmlPage::IsElement(HtmlNode node, const char* name)
{
    // Tag names compare without case, so "TD" matches "td".
    return node && node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

HtmlNode HtmlPage::Parent(HtmlNode node)
{
    return node ? node->parent : nullptr;
}

namespace {

int spanOf(HtmlNode cell, const char* name)
{
    // An absent or unreadable span gives 0, which GridOf clamps to 1.
    const QByteArray bytes = HtmlPage::AttrBytes(cell, name);
    for (const char c : bytes)
        if (uchar(c) >= 0x80)
            return QString::fromUtf8(bytes).toInt(); // digits and blanks beyond ASCII
    return bytes.toInt();
}

} // namespace

TableGrid GridOf(const HtmlPage& page, HtmlNode table, const char* rowsXPath)
{
    // Spans are capped so a hostile page cannot make the grid huge.
    constexpr int kMaxSpan = 64;
    constexpr size_t kMaxColumns = 256;
    TableGrid grid;
    if (!table)
        return grid;
    const std::vector<HtmlNode> rows = page.Select(rowsXPath, table);
    for (size_t r = 0; r < rows.size(); ++r) {
        // The row may already exist from a cell spanning down from an earlier row.
        if (grid.size() <= r)
            grid.resize(r + 1);
        size_t c = 0;
        for (HtmlNode cell = rows[r]->children; cell; cell = cell->next) {
            if (!HtmlPage::IsElement(cell, "td") && !HtmlPage::IsElement(cell, "th"))
                continue;
            while (c < grid[r].size() && grid[r][c])
                ++c; // taken by a cell spanning down from an earlier row
            // With rowspan 2 on cell A before cell B in row 0 and cell C alone in row 1, the grid
            // becomes [A, B] and [A, C].
            const int rowSpan = std::clamp(spanOf(cell, "rowspan"), 1, kMaxSpan);
            const int colSpan = std::clamp(spanOf(cell, "colspan"), 1, kMaxSpan);
            // A cell crossing the column cap ends the row there; its later cells are dropped.
            if (c + size_t(colSpan) > kMaxColumns)
                break;
            // Spans past the last selected row are cut off.
            for (int dr = 0; dr < rowSpan && r + size_t(dr) < rows.size(); ++dr) {
                if (grid.size() <= r + size_t(dr))
                    grid.resize(r + size_t(dr) + 1);
                auto& row = grid[r + size_t(dr)];
                if (row.size() < c + size_t(colSpan))
                    row.resize(c + size_t(colSpan), nullptr);
                // Where spans overlap the earlier cell keeps the place.
                for (int dc = 0; dc < colSpan; ++dc)
                    if (!row[c + size_t(dc)])
                        row[c + size_t(dc)] = cell;
            }
            c += size_t(colSpan);
        }
    }
    return grid;
}
