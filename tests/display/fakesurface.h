/*
 * Test double for GridSurface that answers size queries from fixed per-byte metrics, logs drawing
 * and window calls, and paints fills and frames into an in-memory canvas. Tests set the public
 * configuration fields, run the code under test, then read calls through Log, CallsOf, Count and
 * Texts, and pixels through Pixel. Each call that checks failOn does so first, so a failing call
 * throws through RaiseError with failError and leaves no record and no pixel change. The font and
 * colour setters change state without logging, while SetScaleSize and Clear repaint the whole
 * canvas in the current back colour.
 */
#pragma once
// A GridSurface with fixed metrics that records every call and keeps a pixel canvas, so that
// layout, hit tests and drawing can be checked exactly.
//
// Metrics: 8 px per CP932 byte (half-width 8, full-width 16), 16 px per line, whatever the
// font; single characters can be given other widths.
#include "common/cp932.h"
#include "common/errors.h"
#include "display/gridsurface.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

class FakeSurface : public GridSurface {
public:
    // Metrics, Font and Colors are never appended to calls; they serve only as keys for failOn.
    enum class Op { Metrics, Fill, Frame, Text, Clear, Hide, Show, ScaleSize, Font, Colors };

    // x1 and y1 hold the position for Text and the requested size for ScaleSize. text is set only
    // for Text.
    struct Call {
        Op op;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        ColorRef color = 0;
        QString text;
    };

    explicit FakeSurface(int width = 640, int height = 480) : width_(width), height_(height)
    {
        // The canvas is row-major with width_ · height_ pixels, all starting in the back colour
        // 0x654321 rather than black.
        pixels_.assign(size_t(width_) * size_t(height_), back_);
    }

    // ---- configuration ----
    int halfWidth = 8;   // per CP932 byte
    int lineHeight = 16;
    QHash<QChar, int> charWidth; // overrides for single characters
    // Each operation listed here throws on every call, except Font, which throws only when the
    // face name changes.
    std::set<Op> failOn;         // operations that throw
    int failError = ErrInvalidArgument;

    // ---- what happened ----
    std::vector<Call> calls;
    // Every font passed to SetFont is kept in order, including repeats of the current font.
    std::vector<GridFont> fontsSet;

    // Empties the log only; pixels, fonts and the hidden state stay.
    void ClearCalls() { calls.clear(); }

    // One readable line per drawing call: "fill 0,0-20,36 #E0E0E0", "frame ...",
    // "text 3,10 #000000 '枠'", "clear", "hide", "show", "size 100x50".
    std::vector<std::string> Log() const
    {
        std::vector<std::string> out;
        for (const Call& c : calls)
            out.push_back(Describe(c));
        return out;
    }
    // Operations this class never records fall through to "?". The text is appended after the
    // 96-byte buffer, so it is never cut short.
    static std::string Describe(const Call& c)
    {
        char buf[96];
        switch (c.op) {
        case Op::Fill:
        case Op::Frame:
            std::snprintf(buf, sizeof buf, "%s %d,%d-%d,%d #%06X", c.op == Op::Fill ? "fill" : "frame", c.x1, c.y1,
                          c.x2, c.y2, unsigned(c.color));
            return buf;
        case Op::Text:
            std::snprintf(buf, sizeof buf, "text %d,%d #%06X '", c.x1, c.y1, unsigned(c.color));
            return buf + c.text.toStdString() + "'";
        case Op::Clear: return "clear";
        case Op::Hide: return "hide";
        case Op::Show: return "show";
        case Op::ScaleSize:
            std::snprintf(buf, sizeof buf, "size %dx%d", c.x1, c.y1);
            return buf;
        default: return "?";
        }
    }
    std::vector<Call> CallsOf(Op op) const
    {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.op == op)
                out.push_back(c);
        return out;
    }
    int Count(Op op) const { return int(CallsOf(op).size()); }
    // Texts drawn, in order.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const Call& c : CallsOf(Op::Text))
            out.push_back(c.text.toStdString());
        return out;
    }

    ColorRef Pixel(int x, int y) const
    {
        // Reads outside the canvas return 0xFFFFFFFF, which is above any six-digit colour. This
        // includes every read after a zero size, so tests can tell these reads from painted
        // pixels.
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return 0xFFFFFFFFu;
        return pixels_[size_t(y) * size_t(width_) + size_t(x)];
    }

    // ---- GridSurface ----
    int TextWidth(const QString& text) const override
    {
        maybeFail(Op::Metrics);
        // Width is summed per QChar: an override wins, otherwise the CP932 byte count is
        // multiplied by halfWidth. So "A枠" is 8 + 16 = 24, and setting charWidth['枠'] = 10 makes
        // it 18.
        int w = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar ch = text.at(i);
            const auto it = charWidth.constFind(ch);
            w += it != charWidth.constEnd() ? *it : Cp932ByteLength(QString(ch)) * halfWidth;
        }
        return w;
    }
    int TextHeight(const QString&) const override
    {
        maybeFail(Op::Metrics);
        return lineHeight;
    }
    void FillRect(int x1, int y1, int x2, int y2, ColorRef color) override
    {
        maybeFail(Op::Fill);
        calls.push_back({Op::Fill, x1, y1, x2, y2, color, {}});
        // Only fills and frames reach the canvas, so pixel checks see these two kinds of call and
        // nothing else.
        paint(x1, y1, x2, y2, color, false);
    }
    void FrameRect(int x1, int y1, int x2, int y2, ColorRef color) override
    {
        maybeFail(Op::Frame);
        calls.push_back({Op::Frame, x1, y1, x2, y2, color, {}});
        paint(x1, y1, x2, y2, color, true);
    }
    void DrawText(int x, int y, const QString& text, ColorRef color) override
    {
        maybeFail(Op::Text);
        // Text is logged but never painted.
        calls.push_back({Op::Text, x, y, 0, 0, color, text});
    }
    void Clear() override
    {
        maybeFail(Op::Clear);
        record(Op::Clear);
        // Clearing paints the current back colour, so a SetBackColor made beforehand changes what
        // Clear leaves.
        std::fill(pixels_.begin(), pixels_.end(), back_);
    }
    void Hide() override
    {
        maybeFail(Op::Hide);
        record(Op::Hide);
        hidden_ = true;
    }
    void Show() override
    {
        maybeFail(Op::Show);
        record(Op::Show);
        hidden_ = false;
    }
    bool Hidden() const { return hidden_; }
    int ScaleWidth() const override { return width_; }
    int ScaleHeight() const override { return height_; }
    void SetScaleSize(int width, int height) override
    {
        maybeFail(Op::ScaleSize);
        // The requested size is logged before negative values are clamped to 0. The canvas is then
        // rebuilt, which discards earlier painting.
        record(Op::ScaleSize, width, height);
        width_ = std::max(0, width);
        height_ = std::max(0, height);
        pixels_.assign(size_t(width_) * size_t(height_), back_);
    }
    GridFont Font() const override { return font_; }
    void SetFont(const GridFont& font) override
    {
        // Setting the same face again never throws, even when Font is in failOn. The font is
        // stored and logged only after the check passes.
        if (failOn.count(Op::Font) && font.name != font_.name)
            RaiseError(failError); // like an unknown face
        font_ = font;
        fontsSet.push_back(font);
    }
    ColorRef ForeColor() const override { return fore_; }
    void SetForeColor(ColorRef color) override
    {
        // Both colour setters share the Colors failure switch, and neither is logged.
        maybeFail(Op::Colors);
        fore_ = color;
    }
    ColorRef BackColor() const override { return back_; }
    void SetBackColor(ColorRef color) override
    {
        maybeFail(Op::Colors);
        back_ = color;
    }
    quintptr hWnd() const override { return 0x1234; }
    quintptr hDc() const override { return 0x5678; }

private:
    // Clear, Hide and Show leave the coordinates at zero; only ScaleSize passes a size.
    void record(Op op, int x1 = 0, int y1 = 0) { calls.push_back({op, x1, y1, 0, 0, 0, QString()}); }
    void maybeFail(Op op) const
    {
        if (failOn.count(op))
            RaiseError(failError);
    }
    void paint(int x1, int y1, int x2, int y2, ColorRef color, bool outline)
    {
        // Corners may come in either order, and both ends are inclusive, so fill 0,0-1,1 paints
        // four pixels.
        if (x1 > x2)
            std::swap(x1, x2);
        if (y1 > y2)
            std::swap(y1, y2);
        auto put = [&](int x, int y) {
            if (x >= 0 && y >= 0 && x < width_ && y < height_)
                pixels_[size_t(y) * size_t(width_) + size_t(x)] = color;
        };
        // The loops run only over the part of the rectangle inside the canvas.
        const int left = std::max(x1, 0), right = std::min(x2, width_ - 1);
        const int top = std::max(y1, 0), bottom = std::min(y2, height_ - 1);
        if (!outline) {
            for (int y = top; y <= bottom; ++y)
                for (int x = left; x <= right; ++x)
                    put(x, y);
            return;
        }
        // The outline draws rows y1 and y2 across the clipped width, then columns x1 and x2 down
        // the clipped height, and put skips any edge that lies off the canvas. For example, frame
        // 0,0-3,2 paints x 0..3 on rows 0 and 2, and y 0..2 on columns 0 and 3.
        for (int x = left; x <= right; ++x) {
            put(x, y1);
            put(x, y2);
        }
        for (int y = top; y <= bottom; ++y) {
            put(x1, y);
            put(x2, y);
        }
    }

    int width_;
    int height_;
    GridFont font_{QStringLiteral("Fake"), 9.0f};
    ColorRef fore_ = 0x123456; // deliberately not the grid's defaults
    ColorRef back_ = 0x654321;
    bool hidden_ = false;
    // Indexed as y · width_ + x, and sized width_ · height_ by both the constructor and
    // SetScaleSize.
    std::vector<ColorRef> pixels_;
};
