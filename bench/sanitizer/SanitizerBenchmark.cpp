// Sanitizing hostile shapes of formatted text at growing sizes. For each shape it prints the time at
// each size and the growth from 64 KB to 1 MB and from 16 KB to 256 KB (16 times the text, both
// parsed), and from 64 KB to 256 KB (4 times, both parsed and both past the processor's cache): time
// that grows with the text's length stays near 16 (and 4); the target is at most 20. An
// ordinary description is the baseline, measured in the same run.
//   usage: ostrel_bench_sanitizer [--quick]

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ui/HtmlSanitizer.h"

namespace {

struct Shape {
    const char* name;
    std::function<std::string(std::size_t)> make;  // text of about the given size
};

std::string repeatedTo(std::size_t size, const std::string& head, const std::string& piece,
                       const std::string& foot = {}) {
    std::string text = head;
    while (text.size() + piece.size() + foot.size() <= size) {
        text += piece;
    }
    return text + foot;
}

std::vector<Shape> shapes() {
    return {
        {"ordinary description",
         [](std::size_t n) {
             return repeatedTo(n, "<body>", "<p>A <b>king</b> room &amp; a view of the <i>harbour</i>.</p>\n",
                               "</body>");
         }},
        {"<xmp></xmp> repeated", [](std::size_t n) { return repeatedTo(n, "", "<xmp></xmp>"); }},
        {"unclosed <a  then text", [](std::size_t n) { return repeatedTo(n, "<p>Room</p><a ", "x<y "); }},
        {"22 nested tables, repeated",
         [](std::size_t n) {
             std::string open;
             std::string close;
             for (int i = 0; i < 22; ++i) {
                 open += "<table><tr><td>";
                 close += "</td></tr></table>";
             }
             return repeatedTo(n, "", open + "cell" + close);
         }},
        {"unclosed <div> forever", [](std::size_t n) { return repeatedTo(n, "", "<div>"); }},
        {"stray end tags, deep",
         [](std::size_t n) {
             std::string deep;
             for (int i = 0; i < 200; ++i) {
                 deep += "<span>";
             }
             return repeatedTo(n, deep, "</b>");
         }},
        {"markup in titles",
         [](std::size_t n) {
             return repeatedTo(n, "",
                               "<p title=\"<link rel=stylesheet href='base.css'><img "
                               "src=http://127.0.0.2:9/x.png>\">t</p>");
         }},
        {"refused links and attributes",
         [](std::size_t n) {
             return repeatedTo(n, "", "<a href=\" java&#x09;script:x\" onclick=x style=y>a</a><img src=//x>");
         }},
    };
}

// The best of a few batches of one run each per 256 KB of text: the small sizes run often enough
// that a busy machine's pauses fall out of the figure.
double secondsFor(const std::string& text, const ost::HtmlSanitizer::Folders& folders, int batches) {
    const std::size_t runs = std::max<std::size_t>(1, 256 * 1024 / text.size());
    double best = 1e9;
    for (int batch = 0; batch < batches; ++batch) {
        std::size_t written = 0;
        auto start = std::chrono::steady_clock::now();
        for (std::size_t run = 0; run < runs; ++run) {
            written += ost::HtmlSanitizer::sanitized(text, folders).size();
        }
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (written == 1) {
            std::puts("");  // keeps the result alive
        }
        best = std::min(best, took.count() / static_cast<double>(runs));
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const int rounds = quick ? 1 : 7;
    const ost::HtmlSanitizer::Folders folders{OSTREL_BENCH_RESOURCES_DIR "/css", OSTREL_BENCH_RESOURCES_DIR};
    const std::vector<std::size_t> sizes{16 * 1024, 64 * 1024, 256 * 1024, 1024 * 1024};

    std::printf("%-30s %10s %10s %10s %10s %12s %12s %12s\n", "shape (ms)", "16 KB", "64 KB", "256 KB",
                "1 MB", "64K->1M", "16K->256K", "64K->256K");
    bool withinTarget = true;
    const std::vector<Shape> all = shapes();
    for (const Shape& shape : all) {
        std::vector<double> times;
        for (std::size_t size : sizes) {
            times.push_back(secondsFor(shape.make(size), folders, rounds));
        }
        double bigGrowth = times[3] / times[1];
        double parsedGrowth = times[2] / times[0];
        // The baseline is not held to the target: it shows what ordinary text costs at each size.
        bool baseline = &shape == &all.front();
        withinTarget = withinTarget && (baseline || (bigGrowth <= 20 && parsedGrowth <= 20));
        std::printf("%-30s %10.2f %10.2f %10.2f %10.2f %11.1fx %11.1fx %11.1fx\n", shape.name, times[0] * 1e3,
                    times[1] * 1e3, times[2] * 1e3, times[3] * 1e3, bigGrowth, parsedGrowth,
                    times[2] / times[1]);
    }
    std::printf(
        "16 x the text: %s (target: at most 20 x the time; text over %zu bytes is shown as characters)\n",
        withinTarget ? "within the target" : "OVER THE TARGET", ost::HtmlSanitizer::longestMarkup);
    return 0;
}
