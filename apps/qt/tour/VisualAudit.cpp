#include "VisualAudit.h"

#include <QAccessible>
#include <QColor>
#include <QFont>
#include <QQuickItem>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "TextContrast.h"

namespace ost {

namespace {

// Some slack for the rounding of fractional layouts.
constexpr qreal kSlack = 1;

struct Walk {
    const QImage& picture;
    double scale;
    QRectF window;
    QStringList faults;
};

// Where an item is, as far as the rest of the picture lets it show.
struct Surroundings {
    qreal opacity = 1;
    // What the item's containers let show: laid-out boxes, and the views that scroll.
    QRectF laidOut;
    QRectF scrolled;
    // Inside a control that shows no words: its picture is what it says.
    bool inWordlessControl = false;
};

bool hasLetters(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

QRectF sceneRect(const QQuickItem& item) {
    return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
}

QString describe(const QQuickItem& item, const QString& text) {
    const QRectF where = sceneRect(item);
    return QStringLiteral("\"%1\" at (%2, %3)")
        .arg(text.simplified().left(40))
        .arg(qRound(where.x()))
        .arg(qRound(where.y()));
}

bool isControl(const QQuickItem& item) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(const_cast<QQuickItem*>(&item));
    if (node == nullptr) {
        return false;
    }
    switch (node->role()) {
        case QAccessible::Button:
        case QAccessible::CheckBox:
        case QAccessible::PageTab:
            return true;
        default:
            return false;
    }
}

bool showsWords(const QQuickItem& item) {
    for (const QQuickItem* child : item.childItems()) {
        if (!child->isVisible() || child->opacity() <= 0) {
            continue;
        }
        if (child->inherits("QQuickText") && hasLetters(child->property("text").toString())) {
            return true;
        }
        if (showsWords(*child)) {
            return true;
        }
    }
    return false;
}

std::optional<double> contrastOf(Walk& walk, const QRectF& area) {
    return TextContrast::measure(walk.picture, QRectF(area.topLeft() * walk.scale, area.size() * walk.scale));
}

void checkContrast(Walk& walk, const QString& what, const QRectF& shown, double wanted,
                   const QColor& ink = QColor()) {
    std::optional<double> contrast = contrastOf(walk, shown);
    // A text's own colour is known: whatever else is drawn in its box (a text scrolled under it)
    // lends it no contrast.
    if (ink.isValid()) {
        const std::optional<double> inked = TextContrast::measureInk(
            walk.picture, QRectF(shown.topLeft() * walk.scale, shown.size() * walk.scale), ink);
        if (inked && (!contrast || *inked < *contrast)) {
            contrast = inked;
        }
    }
    if (contrast && *contrast < wanted) {
        walk.faults.append(
            QStringLiteral("%1 reads at %2 : 1 against what is behind it (at least %3 : 1 wanted)")
                .arg(what)
                .arg(*contrast, 0, 'f', 2)
                .arg(wanted, 0, 'f', 1));
    }
}

// The text's own box and the space its lines take, padding included.
void checkFit(Walk& walk, const QQuickItem& item, const QString& what, const Surroundings& around) {
    const bool truncated = item.property("truncated").toBool();
    if (truncated && !item.property("mayElide").toBool()) {
        walk.faults.append(QStringLiteral("%1 is cut short").arg(what));
        return;
    }
    const qreal needed = item.property("contentHeight").toReal() + item.property("topPadding").toReal() +
                         item.property("bottomPadding").toReal();
    if (!truncated && needed > item.height() + kSlack) {
        walk.faults.append(QStringLiteral("%1 needs %2 points of height, its box has %3")
                               .arg(what)
                               .arg(qRound(needed))
                               .arg(qRound(item.height())));
        return;
    }
    const QRectF box = sceneRect(item);
    if (walk.window.contains(box) &&
        around.scrolled.contains(box.adjusted(kSlack, kSlack, -kSlack, -kSlack)) &&
        !around.laidOut.contains(box.adjusted(kSlack, kSlack, -kSlack, -kSlack))) {
        walk.faults.append(QStringLiteral("%1 is cut off by what holds it").arg(what));
    }
}

void checkText(Walk& walk, const QQuickItem& item, const Surroundings& around) {
    const QString text = item.property("text").toString();
    if (!hasLetters(text)) {
        return;
    }
    const bool secure = item.property("echoMode").toInt() != 0 && item.inherits("QQuickTextInput");
    const QString what =
        QStringLiteral("the text %1").arg(describe(item, secure ? QStringLiteral("(secret)") : text));
    const QRectF box = sceneRect(item);
    // The glyphs lie inside the paddings; what is drawn in them (a field's frame or the keyboard's
    // ring) is not behind the text.
    const QRectF glyphs =
        box.adjusted(item.property("leftPadding").toReal(), item.property("topPadding").toReal(),
                     -item.property("rightPadding").toReal(), -item.property("bottomPadding").toReal());
    const QRectF shown =
        glyphs.intersected(around.laidOut).intersected(around.scrolled).intersected(walk.window);
    const QFont font = item.property("font").value<QFont>();
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 4 / 3;
    // Half hidden by scrolling: the lines that show are measured when they come into view.
    if (shown.height() >= std::min(glyphs.height(), pixels) && shown.width() >= glyphs.width() - kSlack) {
        const bool large = VisualAudit::isLargeText(pixels, font.weight() >= QFont::Bold);
        checkContrast(walk, what, shown, large ? VisualAudit::kLargeContrast : VisualAudit::kBodyContrast,
                      item.property("color").value<QColor>());
    }
    checkFit(walk, item, what, around);
}

void checkIcon(Walk& walk, const QQuickItem& item, const Surroundings& around) {
    const QRectF box = sceneRect(item);
    if (box.width() > VisualAudit::kIconSize || box.height() > VisualAudit::kIconSize || box.width() < 6 ||
        box.height() < 6 || item.property("status").toInt() != 1) {
        return;
    }
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(const_cast<QQuickItem*>(&item));
    const bool named = node != nullptr && node->role() == QAccessible::Graphic &&
                       !node->text(QAccessible::Name).trimmed().isEmpty();
    if (!named && !around.inWordlessControl) {
        return;
    }
    const QRectF shown =
        box.intersected(around.laidOut).intersected(around.scrolled).intersected(walk.window);
    if (shown != box) {
        return;
    }
    // The icon's own box is often tight: measured with a rim of what is around it.
    const QRectF withRim = box.adjusted(-4, -4, 4, 4).intersected(walk.window);
    const QString name = item.property("source").toUrl().toString().section('/', -1);
    checkContrast(walk, QStringLiteral("the icon %1").arg(describe(item, name)), withRim,
                  VisualAudit::kLargeContrast);
}

bool coversContent(const QQuickItem& item) {
    return item.isVisible() && item.property("coversContent").toBool();
}

// `area` without the part a band over its top edge hides; a cover that is not such a band (one
// that does not span the area's width from its top) hides nothing here.
QRectF belowBand(QRectF area, const QRectF& band) {
    if (band.left() <= area.left() + kSlack && band.right() >= area.right() - kSlack &&
        band.top() <= area.top() + kSlack && band.bottom() > area.top()) {
        area.setTop(std::min(area.bottom(), band.bottom()));
    }
    return area;
}

void visit(Walk& walk, const QQuickItem& item, Surroundings around);

// The children in drawing order; those drawn before a solid band see their view cut by it.
void visitChildren(Walk& walk, const QQuickItem& item, const Surroundings& around) {
    const auto children = item.childItems();
    for (qsizetype i = 0; i < children.size(); ++i) {
        Surroundings mine = around;
        for (qsizetype j = i + 1; j < children.size(); ++j) {
            if (coversContent(*children[j]) && children[j]->z() >= children[i]->z()) {
                mine.scrolled = belowBand(mine.scrolled, sceneRect(*children[j]));
            }
        }
        visit(walk, *children[i], mine);
    }
}

void visit(Walk& walk, const QQuickItem& item, Surroundings around) {
    if (!item.isVisible()) {
        return;
    }
    around.opacity *= item.opacity();
    if (around.opacity <= 0.01) {
        return;
    }
    if (item.inherits("QQuickText") || item.inherits("QQuickTextInput") || item.inherits("QQuickTextEdit")) {
        // Drawn see-through on purpose (a control that cannot be used now) is not read as text.
        if (around.opacity >= 0.99) {
            checkText(walk, item, around);
        }
    } else if (item.inherits("QQuickImage") && around.opacity >= 0.99) {
        checkIcon(walk, item, around);
    }
    // A table's row does not clip, but what spills out of it lies under or over the next row: the
    // row is the box its texts must fit.
    if (item.property("isRow").toBool()) {
        around.laidOut = around.laidOut.intersected(sceneRect(item));
    }
    if (item.clip()) {
        const bool scrolls = item.inherits("QQuickFlickable");
        QRectF& limit = scrolls ? around.scrolled : around.laidOut;
        limit = limit.intersected(sceneRect(item));
    }
    if (isControl(item)) {
        around.inWordlessControl = !showsWords(item);
    }
    visitChildren(walk, item, around);
}

void collectCovers(const QQuickItem& item, std::vector<const QQuickItem*>& found) {
    if (!item.isVisible()) {
        return;
    }
    if (coversContent(item)) {
        found.push_back(&item);
        return;
    }
    for (const QQuickItem* child : item.childItems()) {
        collectCovers(*child, found);
    }
}

}  // namespace

bool VisualAudit::isLargeText(double pixelSize, bool bold) {
    return pixelSize >= kLargeTextPixels || (bold && pixelSize >= kLargeBoldTextPixels);
}

QStringList VisualAudit::textFaults(const QQuickItem& layer, const QImage& picture, double scale) {
    Walk walk{picture.convertToFormat(QImage::Format_RGB32),
              scale,
              QRectF(QPointF(0, 0), QSizeF(picture.size()) / scale),
              {}};
    Surroundings around;
    around.laidOut = walk.window;
    around.scrolled = walk.window;
    visit(walk, layer, around);
    return walk.faults;
}

QStringList VisualAudit::misplacedBlurs(const QQuickItem& layer) {
    QStringList found;
    std::function<void(const QQuickItem&)> visit = [&](const QQuickItem& item) {
        if (!item.isVisible()) {
            return;
        }
        auto* backdrop = item.objectName() == QLatin1String("frosted")
                             ? item.property("backdrop").value<QQuickItem*>()
                             : nullptr;
        if (backdrop != nullptr) {
            const QRectF shown = item.property("area").toRectF();
            const QRectF behind = item.mapRectToItem(backdrop, QRectF(0, 0, item.width(), item.height()));
            if (std::abs(shown.x() - behind.x()) > kSlack || std::abs(shown.y() - behind.y()) > kSlack) {
                const QPointF place = item.mapToScene(QPointF(0, 0));
                found.append(QStringLiteral("the frosted panel at %1, %2 blurs the picture from %3, %4 "
                                            "instead of from behind it (%5, %6)")
                                 .arg(qRound(place.x()))
                                 .arg(qRound(place.y()))
                                 .arg(qRound(shown.x()))
                                 .arg(qRound(shown.y()))
                                 .arg(qRound(behind.x()))
                                 .arg(qRound(behind.y())));
            }
        }
        for (const QQuickItem* child : item.childItems()) {
            visit(*child);
        }
    };
    visit(layer);
    return found;
}

void VisualAudit::trimCovered(std::vector<AccessibilityAudit::Control>& controls, const QQuickItem& layer) {
    std::vector<const QQuickItem*> covers;
    collectCovers(layer, covers);
    const QRectF shown = sceneRect(layer);
    for (AccessibilityAudit::Control& control : controls) {
        // What lies outside the layer can be neither seen nor touched.
        control.frame = control.frame.intersected(shown);
        for (const QQuickItem* cover : covers) {
            if (control.item == nullptr || !cover->isAncestorOf(control.item)) {
                control.frame = belowBand(control.frame, sceneRect(*cover));
            }
        }
    }
}

namespace {

// What of a control shows: its frame (already cut below what covers it), cut to what its clipping
// holders let show (found when it was collected, else looked up here).
QRectF shownPart(const AccessibilityAudit::Control& control) {
    if (!control.visibleFrame.isNull()) {
        return control.frame.intersected(control.visibleFrame);
    }
    return control.item != nullptr ? AccessibilityAudit::shownByHolders(*control.item, control.frame)
                                   : control.frame;
}

}  // namespace

QStringList VisualAudit::overlaps(const std::vector<AccessibilityAudit::Control>& controls) {
    QStringList found;
    std::vector<QRectF> shown;
    for (const auto& control : controls) {
        shown.push_back(shownPart(control));
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const QRectF& a = shown[i];
            const QRectF& b = shown[j];
            const QRectF both = a.intersected(b);
            if (both.width() <= kSlack || both.height() <= kSlack || a.contains(b) || b.contains(a)) {
                continue;
            }
            found.append(QStringLiteral("%1 \"%2\" and %3 \"%4\" overlap by %5 x %6 points")
                             .arg(AccessibilityAudit::roleName(controls[i].role), controls[i].name,
                                  AccessibilityAudit::roleName(controls[j].role), controls[j].name)
                             .arg(qRound(both.width()))
                             .arg(qRound(both.height())));
        }
    }
    return found;
}

}  // namespace ost
