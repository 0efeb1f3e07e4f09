#include "app/placement.h"

#include "common/strutil.h"
#include "platform/settingsstore.h"

#include <cmath>

namespace {

// A stored twips value: used when numeric and within [0, limit), else the default.
double TwipsValue(const SettingsStore& s, const IntSetting& setting, double limit)
{
    const double defaultValue = setting.defaultValue;
    const QString text = s.GetText(setting);
    if (!IsNumeric(text))
        return defaultValue;
    const double v = Val(text);
    if (!std::isfinite(v) || v < 0 || v >= limit)
        return defaultValue;
    return v;
}

int ToPixels(double twips)
{
    return static_cast<int>(RoundHalfEven(twips / kTwipsPerPixel));
}

} // namespace

WindowPlacement ReadPlacement(const SettingsStore& s, const QRect& workArea, const QSize& screen)
{
    WindowPlacement p;
    const QRect initial(0, 0, ToPixels(SettingKeys::Width.defaultValue), ToPixels(SettingKeys::Height.defaultValue));
    switch (s.Get(SettingKeys::FormSize)) {
    case 0:
        // The work area itself: its width and height, so a panel on the left or at the top
        // does not push the window past the screen's edge.
        p.FormSizeMode = 0;
        p.rect = workArea;
        break;
    case 1: {
        p.FormSizeMode = 1;
        const double top = TwipsValue(s, SettingKeys::Top, double(screen.height()) * kTwipsPerPixel);
        const double left = TwipsValue(s, SettingKeys::Left, double(screen.width()) * kTwipsPerPixel);
        // A size beyond any screen is no saved size either.
        const double huge = 1.0e6 * kTwipsPerPixel;
        const double height = TwipsValue(s, SettingKeys::Height, huge);
        const double width = TwipsValue(s, SettingKeys::Width, huge);
        p.rect = QRect(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height));
        break;
    }
    case 2:
        p.FormSizeMode = 2;
        p.maximised = true;
        p.rect = initial;
        break;
    default:
        p.FormSizeMode = 0;
        p.rect = initial;
        break;
    }
    return p;
}

void SavePlacement(SettingsStore& s, const QRect& rect)
{
    s.Set(SettingKeys::Top, rect.top() * kTwipsPerPixel);
    s.Set(SettingKeys::Left, rect.left() * kTwipsPerPixel);
    s.Set(SettingKeys::Height, rect.height() * kTwipsPerPixel);
    s.Set(SettingKeys::Width, rect.width() * kTwipsPerPixel);
}
