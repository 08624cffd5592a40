#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>

#include <optional>

namespace ost {

// How well text stands out from what is behind it, as the accessibility guidelines measure it: the
// ratio of the lighter colour's relative luminance to the darker's, each plus 0.05 (1 to 21).
class TextContrast {
  public:
    // The usual threshold for body text.
    static constexpr double kReadable = 4.5;

    static double ratio(const QColor& first, const QColor& second);
    // The contrast of the text drawn in `area` of a picture: its background is the colour most of
    // the area's edge shows, the text the pixel inside that differs from it the most (the core of a
    // glyph, past its smoothed rim). None for an area outside the picture.
    static std::optional<double> measure(const QImage& picture, const QRectF& area);
    // The contrast of text known to be drawn in `ink` in `area`: the ink against the same
    // background. Unlike `measure`, other marks in the area (a text drawn under it) cannot lend it
    // contrast it does not have.
    static std::optional<double> measureInk(const QImage& picture, const QRectF& area, const QColor& ink);
};

}  // namespace ost
