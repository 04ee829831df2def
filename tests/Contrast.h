// WCAG's contrast of two colours, from 1 (none) to 21 (black on white), for
// the tests that check what a palette leaves readable.
#pragma once

#include <QColor>
#include <algorithm>
#include <cmath>

inline double Contrast(const QColor& a, const QColor& b) {
  const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  const auto lum = [&](const QColor& c) {
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
  };
  const double la = lum(a), lb = lum(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
