#include "CatalogueAudit.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QQuickItem>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace ost {

namespace {

bool hasLetters(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

void collect(const QJsonValue& value, QSet<QString>& into) {
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        if (hasLetters(text)) {
            into.insert(text);
        }
    } else if (value.isArray()) {
        for (const QJsonValue& one : value.toArray()) {
            collect(one, into);
        }
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            collect(it.value(), into);
        }
    }
}

// Month and day names as dates are written in English (the pseudo-locale's formats), in any case
// ("JUN 12, 2025"), and the half-day marks; codes such as "A-0917" or "HX4821" (capitals with a
// digit); the compass points of a position ("36.9121° N").
const QRegularExpression& dateWordsAndCodes() {
    static const QRegularExpression pattern = [] {
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QStringList words{QStringLiteral("AM"), QStringLiteral("PM"), QStringLiteral("am"),
                          QStringLiteral("pm")};
        for (int month = 1; month <= 12; ++month) {
            words << english.monthName(month, QLocale::LongFormat)
                  << english.monthName(month, QLocale::ShortFormat)
                  << english.standaloneMonthName(month, QLocale::ShortFormat);
        }
        for (int day = 1; day <= 7; ++day) {
            words << english.dayName(day, QLocale::LongFormat) << english.dayName(day, QLocale::ShortFormat);
        }
        for (QString& word : words) {
            word = QRegularExpression::escape(word);
        }
        return QRegularExpression(
            QStringLiteral("\\b(?i:%1)\\b|\\b[\\p{Lu}\\d-]*\\d[\\p{Lu}\\d-]*\\b|°\\s*[NSEW]\\b")
                .arg(words.join('|')));
    }();
    return pattern;
}

QString describe(const QQuickItem& item, const QString& text) {
    const QRectF where = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    return QStringLiteral("the text \"%1\" at (%2, %3) did not go through the catalogue")
        .arg(text.simplified().left(40))
        .arg(qRound(where.x()))
        .arg(qRound(where.y()));
}

}  // namespace

void CatalogueAudit::noteAnswer(const std::string& body) {
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(body));
    if (document.isNull()) {
        return;
    }
    QSet<QString> texts;
    collect(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()), texts);
    std::lock_guard lock(mutex_);
    serviceTexts_.unite(texts);
}

void CatalogueAudit::notePageTitles(const QString& folder) {
    static const QRegularExpression title(QStringLiteral("<title[^>]*>([^<]*)</title>"),
                                          QRegularExpression::CaseInsensitiveOption);
    QSet<QString> titles;
    QDirIterator pages(folder, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    while (pages.hasNext()) {
        QFile page(pages.next());
        if (!page.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QRegularExpressionMatch found = title.match(QString::fromUtf8(page.readAll()));
        if (found.hasMatch() && hasLetters(found.captured(1).trimmed())) {
            titles.insert(found.captured(1).trimmed());
        }
    }
    std::lock_guard lock(mutex_);
    serviceTexts_.unite(titles);
}

bool CatalogueAudit::isData(const QString& text) const {
    QString rest = text;
    std::vector<QString> known;
    {
        std::lock_guard lock(mutex_);
        for (const QString& said : serviceTexts_) {
            if (rest.contains(said)) {
                known.push_back(said);
            }
        }
    }
    // The longest first, so a name is taken whole before a shorter one inside it.
    std::sort(known.begin(), known.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& said : known) {
        rest.replace(said, QStringLiteral(" "));
    }
    rest.replace(dateWordsAndCodes(), QStringLiteral(" "));
    return !hasLetters(rest);
}

QStringList CatalogueAudit::escapedTexts(const QQuickItem& layer) const {
    QStringList found;
    std::vector<const QQuickItem*> pending{&layer};
    while (!pending.empty()) {
        const QQuickItem* item = pending.back();
        pending.pop_back();
        if (!item->isVisible() || item->opacity() <= 0) {
            continue;
        }
        // Only drawn texts: a text input holds what the guest typed.
        if (item->inherits("QQuickText")) {
            const QString text = item->property("text").toString();
            const bool page = item->property("textFormat").toInt() == Qt::RichText;
            const bool bracketed = text.contains(QLatin1Char('[')) && text.contains(QLatin1Char(']'));
            if (!page && hasLetters(text) && !bracketed && !isData(text)) {
                found.append(describe(*item, text));
            }
        }
        const auto children = item->childItems();
        pending.insert(pending.end(), children.begin(), children.end());
    }
    return found;
}

}  // namespace ost
