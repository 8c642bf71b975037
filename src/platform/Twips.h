#pragma once
// Window geometry is given in twips; the screen works in pixels.
#include <QRect>
#include <cmath>

namespace Twips {

constexpr double kPerPixelX = 15.0;
constexpr double kPerPixelY = 15.0;

inline int toPx(double twips, double perPixel = kPerPixelX) { return static_cast<int>(std::lround(twips / perPixel)); }
inline int fromPx(double px, double perPixel = kPerPixelX) { return static_cast<int>(std::lround(px * perPixel)); }

// A rectangle given as left, top, width, height in twips.
inline QRect rect(double left, double top, double width, double height)
{
    return QRect(toPx(left), toPx(top, kPerPixelY), toPx(width), toPx(height, kPerPixelY));
}

} // namespace Twips
