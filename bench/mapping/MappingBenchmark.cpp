// Mapping a hotel catalogue answer of 5,000 items into records, against parsing the same text alone.
// The mapping should cost at most half as much again as the parse it follows (ratio <= 1.5).

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "model/OSTItem.h"
#include "model/RecordMapping.h"

namespace {

constexpr int itemCount = 5000;
// Category c takes the items c, c + 20, c + 40 and so on, so 5,000 items over 20 categories give
// each category 250 codes and put each item in exactly one category.
constexpr int categoryCount = 20;

std::string catalogueAnswer() {
    nlohmann::json categories = nlohmann::json::array();
    for (int c = 0; c < categoryCount; ++c) {
        nlohmann::json codes = nlohmann::json::array();
        for (int i = c; i < itemCount; i += categoryCount) {
            codes.push_back(fmt::format("ITEM{:05}", i));
        }
        categories.push_back(
            {{"name", fmt::format("Category {}", c)}, {"display_order", c}, {"item_codes", codes}});
    }
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < itemCount; ++i) {
        // The values follow from the index alone, so the text is the same in every run. Item 98,
        // for example, has rank 98 % 97 = 1, is "complimentary" because 98 % 3 is 2, and has a
        // max_order of 1 + 98 % 5 = 4.
        items.push_back(
            {{"tessel_code", "NYCMH"},
             {"code", fmt::format("ITEM{:05}", i)},
             {"name", fmt::format("Item number {}", i)},
             {"description", fmt::format("A fine thing to have brought to the room, number {}.", i)},
             {"popularity_rank", i % 97},
             {"purchase_type", i % 3 == 0 ? "borrow/buy" : "complimentary"},
             {"max_order", 1 + i % 5}});
    }
    return nlohmann::json{{"categories", categories}, {"items", items}}.dump();
}

// The text is built on the first call and kept, so both benchmarks parse the same bytes and main
// can print their size without building them again.
const std::string& answer() {
    static const std::string text = catalogueAnswer();
    return text;
}

void parseOnly(benchmark::State& state) {
    for (auto _ : state) {
        auto document = nlohmann::json::parse(answer());
        benchmark::DoNotOptimize(document);
    }
}

void parseAndMap(benchmark::State& state) {
    for (auto _ : state) {
        auto document = nlohmann::json::parse(answer());
        auto items = ost::recordsFromJson<ost::OSTItem>(document["items"]);
        // Checking the count as well as success keeps a partial mapping from being timed as a full
        // one. After SkipWithError the loop has to be left by hand, hence the return.
        if (!items || items->size() != itemCount) {
            state.SkipWithError("the catalogue did not map");
            return;
        }
        benchmark::DoNotOptimize(items);
    }
}

BENCHMARK(parseOnly)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(parseAndMap)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// Prints the runs as usual and keeps each benchmark's median CPU time for the closing comparison;
// CPU time, because the wall time of a shared build machine swings with its other work.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.aggregate_name == "median") {
                // The function name leaves out suffixes such as the repetition count, so main can
                // look the medians up by the plain registered names. The time comes in the
                // benchmark's own unit, milliseconds for both registrations, which is what main
                // prints.
                medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto parse = reporter.medians.find("parseOnly");
    auto mapped = reporter.medians.find("parseAndMap");
    // A filter on the command line can leave out either benchmark. There is then nothing to
    // compare, and main ends without a verdict; the last test also keeps the division below from
    // dividing by zero.
    if (parse == reporter.medians.end() || mapped == reporter.medians.end() || parse->second <= 0) {
        return 0;
    }
    double ratio = mapped->second / parse->second;
    fmt::print("\n{} items, {} bytes of JSON\n", itemCount, answer().size());
    fmt::print("median CPU, parse alone (baseline): {:.3f} ms\n", parse->second);
    fmt::print("median CPU, parse and map:          {:.3f} ms\n", mapped->second);
    fmt::print("ratio: {:.2f}x (target <= 1.50x): {}\n", ratio, ratio <= 1.5 ? "met" : "NOT met");
    return 0;
}
