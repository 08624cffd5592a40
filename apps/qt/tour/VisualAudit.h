#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

#include "AccessibilityAudit.h"

class QQuickItem;

namespace ost {

// What the eye finds wrong in a picture of one layer of the window: a text or a meaningful icon that
// does not stand out enough from what is behind it, a text cut off or spilling out of its box (or of
// its table row, into the next) where its design does not say it may, and two controls lying partly over each
// other. What scrolls under a solid band drawn over it (an item with `coversContent` set, the navigation bar)
// is out of sight.
class VisualAudit {
  public:
    // The guidelines' thresholds: body text, and large text and icons that carry meaning.
    static constexpr double kBodyContrast = 4.5;
    static constexpr double kLargeContrast = 3.0;
    // Large text starts at 18 points (24 pixels), or 14 points (18.66 pixels) when bold.
    static constexpr double kLargeTextPixels = 24;
    static constexpr double kLargeBoldTextPixels = 18.66;
    // Pictures up to this size, in points, are icons: they carry meaning as a word would.
    static constexpr double kIconSize = 48;

    // The texts and icons of `layer` (and everything in it) that `picture`, the window grabbed at
    // `scale` pixels per point, shows too faintly, and those that do not fit their box.
    static QStringList textFaults(const QQuickItem& layer, const QImage& picture, double scale);
    // The frosted panels of `layer` whose blur shows another part of the picture than the one behind
    // them (a panel that has moved since it last looked).
    static QStringList misplacedBlurs(const QQuickItem& layer);
    // Pairs of controls that lie partly over each other (one inside the other is not a fault), each
    // taken as far as it shows: the part of a row that a scrolling list hides is over nothing.
    static QStringList overlaps(const std::vector<AccessibilityAudit::Control>& controls);
    // Cuts from each control's frame what a solid band of `layer` covers (a navigation bar over the
    // content scrolled up under it), unless the control is part of that band: the band takes the
    // taps there, and the eye sees only the band.
    static void trimCovered(std::vector<AccessibilityAudit::Control>& controls, const QQuickItem& layer);
    // Whether a text of this size and weight counts as large.
    static bool isLargeText(double pixelSize, bool bold);
};

}  // namespace ost
