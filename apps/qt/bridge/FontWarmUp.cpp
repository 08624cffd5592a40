#include "FontWarmUp.h"

#include <QFont>
#include <QFontMetricsF>
#include <QSet>
#include <QVariantList>

#include "KeyedListModel.h"

namespace ost {

namespace {

void load(const QString& family, int weight, bool italic, int pixelSize) {
    QFont font(family);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    font.setPixelSize(pixelSize);
    QFontMetricsF(font).height();
}

void collect(const QVariant& value, QSet<QString>& seen) {
    if (value.typeId() == QMetaType::QObjectStar) {
        auto* model = qobject_cast<KeyedListModel*>(value.value<QObject*>());
        if (model == nullptr) {
            return;
        }
        for (int row = 0; row < model->count(); ++row) {
            collect(model->valuesAt(row), seen);
            collect(QVariant::fromValue<QObject*>(model->itemsAt(row)), seen);
        }
        return;
    }
    if (value.typeId() == QMetaType::QVariantList) {
        for (const QVariant& item : value.toList()) {
            collect(item, seen);
        }
        return;
    }
    if (value.typeId() != QMetaType::QVariantMap) {
        return;
    }
    const QVariantMap map = value.toMap();
    for (auto entry = map.begin(); entry != map.end(); ++entry) {
        if (entry.key() == QLatin1String("font") && entry.value().typeId() == QMetaType::QVariantMap) {
            QVariantMap font = entry.value().toMap();
            QString family = font.value("family").toString();
            int weight = font.value("weight").toInt();
            bool italic = font.value("italic").toBool();
            int size = font.value("size").toInt();
            QString key = QStringLiteral("%1/%2/%3/%4").arg(family).arg(weight).arg(italic).arg(size);
            if (!family.isEmpty() && size > 0 && !seen.contains(key)) {
                seen.insert(key);
                load(family, weight, italic, size);
            }
        } else {
            collect(entry.value(), seen);
        }
    }
}

}  // namespace

void FontWarmUp::prepare(const QVariant& screen) {
    // The body text, table rows, buttons, section headers, the notices at the window's foot and the
    // bar title (plain or styled) when the state names no face.
    const QString family = QStringLiteral("Liberation Sans");
    load(family, QFont::Normal, false, 16);
    load(family, QFont::Normal, false, 14);
    load(family, QFont::Medium, false, 16);
    load(family, QFont::Medium, false, 14);
    load(family, QFont::Normal, false, 13);
    load(family, QFont::Normal, false, 17);
    load(family, QFont::DemiBold, false, 17);
    load(family, QFont::Light, false, 20);
    QSet<QString> seen;
    collect(screen, seen);
}

}  // namespace ost
