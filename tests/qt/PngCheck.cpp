// ostrel-png-check DIR [WIDTHxHEIGHT]: every picture the tour listed in DIR/tour.txt exists, is a
// phone-sized PNG (or exactly the size given, for a tour run at another window size) and shows
// something (more than a handful of distinct colours, not one flat area).

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QSize>
#include <QString>
#include <QTextStream>

#include <cstdio>

namespace {

// A picture needs more than 24 colours, but exactly 300 by 400 pixels is large enough.
constexpr int kMinimumColours = 24;
constexpr int kMinimumWidth = 300;
constexpr int kMinimumHeight = 400;

// Looks at every second pixel of every second row and stops as soon as the count passes enough, so
// the result is at most enough + 1. With 24, a colourful picture returns 25 after a short look.
int distinctColours(const QImage& image, int enough) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        // Reads four bytes per pixel, so the caller must convert the image to a 32-bit format
        // first.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 2) {
            colours.insert(line[x]);
            if (colours.size() > enough) {
                return static_cast<int>(colours.size());
            }
        }
    }
    return static_cast<int>(colours.size());
}

}  // namespace

int main(int argc, char** argv) {
    QSize expected;
    if (argc == 3) {
        auto match = QRegularExpression("^(\\d+)x(\\d+)$").match(QString::fromLocal8Bit(argv[2]));
        if (match.hasMatch()) {
            expected = QSize(match.captured(1).toInt(), match.captured(2).toInt());
        }
    }
    if ((argc != 2 && argc != 3) || (argc == 3 && expected.isEmpty())) {
        std::fprintf(stderr, "usage: ostrel-png-check DIR [WIDTHxHEIGHT]\n");
        return 2;
    }
    QString folder = QString::fromLocal8Bit(argv[1]);
    QFile list(folder + "/tour.txt");
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "png-check: %s/tour.txt is missing\n", argv[1]);
        return 1;
    }
    int checked = 0;
    int failed = 0;
    QTextStream lines(&list);
    while (!lines.atEnd()) {
        QString name = lines.readLine().trimmed();
        if (name.isEmpty()) {
            continue;
        }
        ++checked;
        QImage image(folder + "/" + name, "PNG");
        if (image.isNull()) {
            std::fprintf(stderr, "png-check: %s is missing or not a PNG\n", qPrintable(name));
            ++failed;
            continue;
        }
        image = image.convertToFormat(QImage::Format_ARGB32);
        if (!expected.isEmpty() && image.size() != expected) {
            std::fprintf(stderr, "png-check: %s is %dx%d, not %dx%d\n", qPrintable(name), image.width(),
                         image.height(), expected.width(), expected.height());
            ++failed;
            continue;
        }
        if (expected.isEmpty() && (image.width() < kMinimumWidth || image.height() < kMinimumHeight)) {
            std::fprintf(stderr, "png-check: %s is only %dx%d\n", qPrintable(name), image.width(),
                         image.height());
            ++failed;
            continue;
        }
        int colours = distinctColours(image, kMinimumColours);
        if (colours <= kMinimumColours) {
            std::fprintf(stderr, "png-check: %s looks blank (%d colours)\n", qPrintable(name), colours);
            ++failed;
            continue;
        }
        std::printf("png-check: %s %dx%d ok\n", qPrintable(name), image.width(), image.height());
    }
    if (checked == 0) {
        std::fprintf(stderr, "png-check: the tour wrote no pictures\n");
        return 1;
    }
    return failed == 0 ? 0 : 1;
}
