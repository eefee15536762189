#pragma once

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace kreslenie::testing {

// WCAG's relative luminance and contrast ratio, written here from its definition.
inline double Luminance(QColor color) {
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}
inline double Contrast(QColor a, QColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The greatest contrast between pixels at the same place in two pictures of one control.
inline double MostContrast(const QImage& a, const QImage& b) {
    double most = 1;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) most = std::max(most, Contrast(a.pixelColor(x, y), b.pixelColor(x, y)));
    return most;
}

}  // namespace kreslenie::testing
