/*
 * Holds the exhibition time dialog's logic apart from its widgets: placing the dialog on screen,
 * editing six time boxes as text with a cursor and selection, checking and storing the times, and
 * a stopwatch that times each boat by key presses. TenjiTimeInput keeps the boxes, the focused
 * control and a pending message. TenjiTimeType edits one box, TenjiTimeValue and
 * TenjiTimePlausible judge its text, and leaving a box writes it back formatted. Load must run
 * before editing so that each box holds the stored time. Ok and TenjiTimeClock::Close are the only
 * steps that write UserTenjiTime for the stadium and race.
 */
#include "display/tenjitime.h"

#include "common/format.h"
#include "common/strutil.h"
#include "engine/engine.h"
#include "platform/ui.h"

#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cmath>

QPoint TenjiTimeDialogPos(const QRect& screen, const QSize& dialog)
{
    // A dialog larger than the screen keeps its top left corner on the screen.
    const int x = screen.x() + std::max(0, (screen.width() - dialog.width()) / 2);
    // The dialog is centred across and placed a third of the way down: a 1920x1080 screen and a
    // 400x300 dialog give (760, 260).
    const int y = screen.y() + std::max(0, (screen.height() - dialog.height()) / 3);
    return {x, y};
}

// ---- exhibition time dialog -----------------------------------------------------------------

namespace {

const QString kTimeFormat = QStringLiteral("0.00");
constexpr float kLargestTime = 9999.99f;

bool isBox(int index) { return index >= 0 && index < 6; }

// A box whose cursor and selection lie inside its text.
TenjiTimeBox tidy(const TenjiTimeBox& box)
{
    TenjiTimeBox b = box;
    const int n = int(b.text.size());
    // Clamping keeps every index valid for QString::remove and insert, and cuts the selection at
    // the end of the text: text "1.2" with selStart 2 and selLength 5 keeps a length of 1.
    b.cursor = std::clamp(b.cursor, 0, n);
    b.selStart = std::clamp(b.selStart, 0, n);
    b.selLength = std::clamp(b.selLength, 0, n - b.selStart);
    return b;
}

TenjiTimeBox allSelected(const QString& text)
{
    TenjiTimeBox b;
    b.text = text;
    b.cursor = int(text.size());
    b.selStart = 0;
    b.selLength = int(text.size());
    return b;
}

} // namespace

std::optional<TenjiTimeBox> TenjiTimeType(const TenjiTimeBox& box, QChar key)
{
    TenjiTimeBox b = tidy(box);
    // Backspace deletes the selection if there is one, else the character before the cursor. At
    // position 0 with no selection nothing changes, but the box is still returned.
    if (key == QLatin1Char('\b')) {
        if (b.selLength > 0) {
            b.text.remove(b.selStart, b.selLength);
            b.cursor = b.selStart;
        } else if (b.cursor > 0) {
            b.text.remove(b.cursor - 1, 1);
            --b.cursor;
        }
        b.selStart = b.cursor;
        b.selLength = 0;
        return b;
    }
    const bool digit = key >= QLatin1Char('0') && key <= QLatin1Char('9');
    // Any key other than a digit or '.' returns nullopt and the box is unchanged. Extra dots can
    // be typed; TenjiTimeValue rejects them later as not numeric.
    if (!digit && key != QLatin1Char('.'))
        return std::nullopt;
    int at = b.cursor;
    QString text = b.text;
    if (b.selLength > 0) {
        text.remove(b.selStart, b.selLength);
        at = b.selStart;
    }
    // The length is checked after the selection is removed, so typing over a full, selected text
    // is allowed. Only a key that would push the text past kTenjiTimeMaxLength is refused.
    if (text.size() + 1 > kTenjiTimeMaxLength)
        return std::nullopt;
    text.insert(at, key);
    b.text = text;
    b.cursor = at + 1;
    b.selStart = b.cursor;
    b.selLength = 0;
    return b;
}

std::optional<float> TenjiTimeValue(const QString& text)
{
    // An empty box counts as 0.
    if (text.isEmpty())
        return 0.0f;
    if (!IsNumeric(text))
        return std::nullopt;
    const double typed = CDbl(text);
    // The +0.005 admits values that round to 9999.99 at two decimals. The check after rounding
    // rejects what rounds above it: 9999.994 passes, 9999.996 becomes 10000.00 and fails.
    if (!std::isfinite(typed) || typed < 0 || typed > double(kLargestTime) + 0.005)
        return std::nullopt;
    // Stored as the box shows it.
    const double shown = CDbl(Format(typed, kTimeFormat));
    if (shown < 0 || shown > double(kLargestTime))
        return std::nullopt;
    return float(shown);
}

bool TenjiTimePlausible(float value)
{
    // Compared as the box shows it, in hundredths.
    const int hundredths = int(std::lround(double(value) * 100.0));
    return hundredths >= 0 && hundredths <= 999;
}

void TenjiTimeInput::Load(const Engine& e, int raceNo)
{
    const int stadium = e.StadiumNumber();
    for (int f = 1; f <= 6; ++f)
        boxes_[size_t(f - 1)] = allSelected(Format(e.st.UserTenjiTime.Get(f, raceNo, stadium), kTimeFormat));
    focus_ = 0;
}

const TenjiTimeBox& TenjiTimeInput::Box(int box) const
{
    // An index outside 0-5 reads an empty static box instead of failing.
    static const TenjiTimeBox none;
    return isBox(box) ? boxes_[size_t(box)] : none;
}

void TenjiTimeInput::SetBox(int box, const TenjiTimeBox& state)
{
    if (isBox(box))
        boxes_[size_t(box)] = tidy(state);
}

bool TenjiTimeInput::Type(QChar key)
{
    if (!isBox(focus_))
        return false;
    const std::optional<TenjiTimeBox> typed = TenjiTimeType(boxes_[size_t(focus_)], key);
    if (!typed)
        return false;
    boxes_[size_t(focus_)] = *typed;
    autoMoved_ = false;
    // Only a typed character moves on; rubbing out a long text down to four does not.
    if (key != QLatin1Char('\b') && typed->text.size() == kTenjiTimeMaxLength)
        autoMoved_ = MoveFocus(focus_ == 5 ? kOk : focus_ + 1);
    return true;
}

// Returns false with no message for text that is not an accepted number, and with the range
// message for a number outside 0.00-9.99. A valid value is rewritten as "0.00" text with the
// cursor at the end and nothing selected.
bool TenjiTimeInput::leave(int box)
{
    const std::optional<float> value = TenjiTimeValue(boxes_[size_t(box)].text);
    if (!value)
        return false;
    if (!TenjiTimePlausible(*value)) {
        message_ = kTenjiTimeRangeMessage;
        boxes_[size_t(box)] = allSelected(boxes_[size_t(box)].text);
        return false;
    }
    boxes_[size_t(box)] = allSelected(Format(*value, kTimeFormat));
    boxes_[size_t(box)].selLength = 0;
    return true;
}

bool TenjiTimeInput::MoveFocus(int target)
{
    if (target < 0 || target > kCancel)
        return false;
    autoMoved_ = false;
    if (target == focus_)
        return true;
    // A move to kCancel skips the check, so the box may be left holding any text. Every other move
    // needs the box to pass leave().
    if (isBox(focus_) && target != kCancel && !leave(focus_))
        return false;
    focus_ = target;
    if (isBox(focus_))
        boxes_[size_t(focus_)] = allSelected(boxes_[size_t(focus_)].text);
    return true;
}

bool TenjiTimeInput::Ok(Engine& e, int raceNo)
{
    if (isBox(focus_) && !leave(focus_))
        return false;
    // Every box is checked before anything is stored, so one failure writes none of the six
    // values.
    std::array<float, 6> values{};
    for (int i = 0; i < 6; ++i) {
        const std::optional<float> value = TenjiTimeValue(boxes_[size_t(i)].text);
        if (!value || !TenjiTimePlausible(*value)) {
            // Text that is not a number sets no message; only an out-of-range number does.
            if (value)
                message_ = kTenjiTimeRangeMessage;
            // A box left for "ｷｬﾝｾﾙ" may still hold anything: it is the one to correct.
            focus_ = i;
            boxes_[size_t(i)] = allSelected(boxes_[size_t(i)].text);
            return false;
        }
        values[size_t(i)] = *value;
    }
    const int stadium = e.StadiumNumber();
    for (int f = 1; f <= 6; ++f)
        e.st.UserTenjiTime.Set(f, raceNo, stadium, values[size_t(f - 1)]);
    return true;
}

bool TenjiTimeInput::SwallowTab(bool isTab)
{
    // After an automatic move on a full box, the next Tab is swallowed once, so it does not move
    // focus a second time. Every call clears the flag.
    const bool swallow = isTab && autoMoved_;
    autoMoved_ = false;
    return swallow;
}

QString TenjiTimeInput::TakeMessage()
{
    QString m;
    // Swapping hands the message over and leaves message_ empty, so each message is taken only
    // once.
    m.swap(message_);
    return m;
}

// ---- exhibition time clock ------------------------------------------------------------------

qint64 SteadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TenjiTimeClock::TenjiTimeClock(MillisecondClock clock) : clock_(std::move(clock))
{
    // An empty clock falls back to the steady clock.
    if (!clock_)
        clock_ = SteadyMilliseconds;
}

int TenjiTimeClock::BoatForKey(int qtKey)
{
    // Keys 1-6 map to boats 1-6 because Qt numbers those keys in a row; every other key gives 0,
    // which Press ignores.
    return qtKey >= Qt::Key_1 && qtKey <= Qt::Key_6 ? qtKey - Qt::Key_1 + 1 : 0;
}

void TenjiTimeClock::Press(int boat)
{
    if (boat < 1 || boat > 6)
        return;
    const size_t b = size_t(boat);
    const qint64 now = clock_();
    // Each press toggles the boat. The first press starts timing and shows 計測中; the second shows
    // the elapsed seconds, so 6820 ms shows "6.82".
    if (started_[b]) {
        // A clock that stepped back gives 0, never a negative time.
        const qint64 elapsed = std::max<qint64>(0, now - *started_[b]);
        text_[b] = Format(double(elapsed) / 1000.0, kTimeFormat);
        started_[b].reset();
    } else {
        started_[b] = now;
        text_[b] = QStringLiteral("計測中");
    }
}

QString TenjiTimeClock::Text(int boat) const
{
    return boat >= 1 && boat <= 6 ? text_[size_t(boat)] : QString();
}

bool TenjiTimeClock::Running(int boat) const
{
    return boat >= 1 && boat <= 6 && started_[size_t(boat)].has_value();
}

bool TenjiTimeClock::AllNumeric() const
{
    for (int b = 1; b <= 6; ++b)
        if (!IsNumeric(text_[size_t(b)]))
            return false;
    return true;
}

bool TenjiTimeClock::Close(Engine& e, int raceNo)
{
    // A running boat shows 計測中, which is not numeric, so nothing closes while a boat is still
    // being timed.
    if (!AllNumeric())
        return false;
    // Nothing is stored unless the user confirms.
    if (!e.ui.AskYesNo(QStringLiteral("展示タイムを更新しますか。")))
        return false;
    const int stadium = e.StadiumNumber();
    for (int b = 1; b <= 6; ++b)
        e.st.UserTenjiTime.Set(b, raceNo, stadium, float(CDbl(text_[size_t(b)])));
    return true;
}
