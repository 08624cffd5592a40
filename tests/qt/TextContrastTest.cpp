#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "TextContrast.h"

namespace ost {
namespace {

TEST(TextContrast, RatioFollowsTheAccessibilityFormula) {
    EXPECT_NEAR(TextContrast::ratio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(TextContrast::ratio(Qt::white, Qt::white), 1.0, 1e-9);
    EXPECT_NEAR(TextContrast::ratio(QColor("#767676"), Qt::white), 4.54, 0.01);  // the usual grey limit
    EXPECT_DOUBLE_EQ(TextContrast::ratio(QColor("#407BAE"), Qt::white),
                     TextContrast::ratio(Qt::white, QColor("#407BAE")));
}

// Text drawn with smoothed edges over a flat background reads at the contrast of its colour, not
// at the weaker one of its rim.
TEST(TextContrast, MeasuresDrawnTextAgainstItsBackground) {
    struct Case {
        QColor text;
        QColor background;
    };
    // Text needs the font database, which needs a GUI application (drawn offscreen).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "ostrel_qt_tests";
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    const Case cases[] = {{QColor("#407BAE"), Qt::white},
                          {Qt::white, QColor("#1C2A3A")},
                          {QColor("#8A8D8E"), QColor("#F5F6F5")}};
    for (const Case& check : cases) {
        QImage picture(200, 40, QImage::Format_RGB32);
        picture.fill(check.background);
        {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setPen(check.text);
            QFont font("Liberation Sans");
            font.setPixelSize(16);
            font.setWeight(QFont::Medium);
            painter.setFont(font);
            painter.drawText(QRect(4, 4, 192, 32), Qt::AlignCenter, "Reservation Details");
        }
        const std::optional<double> measured = TextContrast::measure(picture, QRectF(2, 2, 196, 36));
        ASSERT_TRUE(measured.has_value());
        EXPECT_NEAR(*measured, TextContrast::ratio(check.text, check.background), 0.05)
            << check.text.name().toStdString() << " on " << check.background.name().toStdString();
    }
    EXPECT_FALSE(
        TextContrast::measure(QImage(10, 10, QImage::Format_RGB32), QRectF(20, 20, 5, 5)).has_value());
}

}  // namespace
}  // namespace ost
