#include "TextContrast.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace ost {

namespace {

double channel(double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

QRect pixelsOf(const QImage& picture, const QRectF& area) {
    return area.toAlignedRect().intersected(picture.rect());
}

// The colour most of the area's edge shows, leaving out `ink` (a line drawn in the text's own colour
// along its box, a frame, is no ground for it); none when the edge shows nothing else.
std::optional<QRgb> edgeColour(const QImage& image, const QRect& pixels,
                               std::optional<QRgb> ink = std::nullopt) {
    QHash<QRgb, int> edge;
    auto count = [&](int x, int y) {
        QRgb pixel = image.pixel(x, y);
        if (pixel != ink) {
            ++edge[pixel];
        }
    };
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
        count(x, pixels.top());
        count(x, pixels.bottom());
    }
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        count(pixels.left(), y);
        count(pixels.right(), y);
    }
    if (edge.isEmpty()) {
        return std::nullopt;
    }
    return std::max_element(edge.cbegin(), edge.cend()).key();
}

}  // namespace

double TextContrast::ratio(const QColor& first, const QColor& second) {
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::optional<double> TextContrast::measure(const QImage& picture, const QRectF& area) {
    const QRect pixels = pixelsOf(picture, area);
    if (pixels.width() < 3 || pixels.height() < 3) {
        return std::nullopt;
    }
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb background = *edgeColour(image, pixels);
    double strongest = 1;
    for (int y = pixels.top() + 1; y < pixels.bottom(); ++y) {
        for (int x = pixels.left() + 1; x < pixels.right(); ++x) {
            strongest = std::max(strongest, ratio(QColor(background), QColor(image.pixel(x, y))));
        }
    }
    return strongest;
}

std::optional<double> TextContrast::measureInk(const QImage& picture, const QRectF& area, const QColor& ink) {
    const QRect pixels = pixelsOf(picture, area);
    if (pixels.width() < 3 || pixels.height() < 3 || !ink.isValid()) {
        return std::nullopt;
    }
    const std::optional<QRgb> ground =
        edgeColour(picture.convertToFormat(QImage::Format_RGB32), pixels, ink.rgb());
    if (!ground) {
        return std::nullopt;
    }
    return ratio(ink, QColor(*ground));
}

}  // namespace ost
