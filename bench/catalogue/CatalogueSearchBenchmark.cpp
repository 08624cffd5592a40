// A guest types "bath towel" one letter at a time into the catalogue's search bar, over a hotel of
// 2,000 items in 40 categories. Each keystroke is timed from the event to the results screen's new
// UiState (event routing, the store query, the table's reload, the snapshot), beside the bare SQLite
// query for the same words on the same file in the same run: the same statement (case- and
// accent-folded match, names in the locale's order) on a raw connection with the same text functions.
// The byte-wise LIKE query the store ran before those functions is timed too, for their cost. Prints, per
// keystroke and over all of them, the median and the 95th percentile, and whether the targets are met: 95th
// percentile under 8 ms (half a 60 Hz frame), median within 2 x the bare query.

#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GeneratedCatalogue.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTCategory.h"
#include "model/OSTItem.h"
#include "model/OSTStringAdditions.h"
#include "model/RecordMapping.h"
#include "platform/AppContext.h"
#include "requests/OSTRequestItemViewController.h"
#include "service/OSTCatalogueFetchTimes.h"
#include "store/OSTCategoryDatabaseController.h"
#include "store/OSTDatabaseController.h"
#include "store/OSTItemDatabaseController.h"
#include "store/SqliteTextFunctions.h"
#include "ui/NavigationController.h"
#include "ui/UiEvent.h"
#include "ui/Window.h"

namespace {

using namespace ost;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 25;  // the word is typed this many times
const std::string kHotel = "OSTSKV";
const std::string kWords = "bath towel";

double millisecondsOf(const std::function<void()>& work) {
    auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// The words of the text, split at spaces.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t space = text.find(' ', start);
        std::string word = text.substr(start, space == std::string::npos ? std::string::npos : space - start);
        if (!word.empty()) {
            words.push_back(word);
        }
        if (space == std::string::npos) {
            break;
        }
        start = space + 1;
    }
    return words;
}

// Keeps the bytes read from being optimised away.
volatile std::size_t bytesRead = 0;

// A query prepared, bound, stepped through every row reading each column, finalized.
std::size_t runBare(sqlite3* db, const std::string& sql, const std::vector<std::string>& patterns) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, kHotel.c_str(), -1, SQLITE_STATIC);
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        sqlite3_bind_text(statement, static_cast<int>(i + 2), patterns[i].c_str(), -1, SQLITE_STATIC);
    }
    std::size_t rows = 0;
    std::size_t bytes = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    bytesRead = bytesRead + bytes;
    return rows;
}

// The store's search statement, each word folded as the store folds it.
std::size_t bareSearch(sqlite3* db, const std::string& text) {
    std::vector<std::string> words;
    std::string sql = "SELECT * FROM item WHERE tesselCode = ?";
    for (const auto& word : wordsOf(text)) {
        words.push_back(ost_foldedForSearch(word));
        sql += " AND instr(ost_folded(name), ?) > 0";
    }
    return runBare(db, sql + " ORDER BY name COLLATE ost_natural", words);
}

// The byte-wise search: LIKE (ASCII case only) and names in byte order.
std::size_t bareBytewiseSearch(sqlite3* db, const std::string& text) {
    std::vector<std::string> patterns;
    std::string sql = "SELECT * FROM item WHERE tesselCode = ?";
    for (const auto& word : wordsOf(text)) {
        patterns.push_back("%" + word + "%");
        sql += " AND name LIKE ? ESCAPE '\\'";
    }
    return runBare(db, sql + " ORDER BY name", patterns);
}

struct Keystroke {
    std::string text;
    std::vector<double> app;
    std::vector<double> store;  // the store's query alone, as the screen asks for it
    std::vector<double> bare;
    std::vector<double> bytewise;
};

}  // namespace

int main() {
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / fmt::format("ostrel-bench-catalogue-{}", ::getpid());
    std::filesystem::remove_all(data);
    bool met = true;
    {
        AppContextOptions options;
        options.dataDirectory = data;
        options.resourcesDirectory = OSTREL_SOURCE_RESOURCES_DIR;
        AppContext context(std::move(options));

        auto generated = sample::GeneratedCatalogue::make(2000, 40, 1);
        for (auto& item : generated.items) {
            item["tessel_code"] = kHotel;
        }
        auto items = recordsFromJson<OSTItem>(generated.items);
        if (!items || items->size() != 2000) {
            fmt::print("the generated catalogue does not map\n");
            return 1;
        }
        OSTItemDatabaseController::shared().replaceAllItemsForTesselCode(kHotel, *items);

        OSTReservation stay;
        stay.tesselCode = kHotel;
        stay.reservationNameId = "N-BENCH";
        OSTAppStateManager::shared().setCurrentReservation(stay);
        // Fetched a moment ago, so the screen reads the store instead of asking the service.
        OSTCatalogueFetchTimes::recordFetchForTesselCode(kHotel, context.clock().now());

        Window& window = Window::shared();
        window.makeKeyAndVisible();
        window.setRootViewController(
            std::make_unique<NavigationController>(std::make_unique<OSTRequestItemViewController>()));
        context.mainQueue().drain();

        sqlite3* db = nullptr;
        sqlite3_open_v2(OSTDatabaseController::shared().appDatabasePath().c_str(), &db, SQLITE_OPEN_READONLY,
                        nullptr);
        if (auto installed = SqliteTextFunctions::install(db, context.deviceSettings().localeId());
            !installed.ok()) {
            fmt::print("the text functions do not install: {}\n", installed.message);
            return 1;
        }

        std::vector<Keystroke> keystrokes;
        for (std::size_t length = 1; length <= kWords.size(); ++length) {
            keystrokes.push_back({kWords.substr(0, length), {}, {}, {}, {}});
        }
        for (int round = 0; round < kRounds; ++round) {
            window.dispatch(UiEvent::tap("searchBar"));
            for (auto& keystroke : keystrokes) {
                keystroke.app.push_back(millisecondsOf([&] {
                    window.dispatch(UiEvent::typeText("searchBar", keystroke.text));
                    UiState state = window.snapshot();
                    if (!state.screen) {
                        fmt::print("no screen after typing \"{}\"\n", keystroke.text);
                    }
                }));
                keystroke.store.push_back(millisecondsOf([&] {
                    OSTItemDatabaseController::shared().fetchItemsWithTesselCode(
                        kHotel, keystroke.text, [](std::vector<OSTItem>) {}, nullptr);
                }));
                keystroke.bare.push_back(millisecondsOf([&] { bareSearch(db, keystroke.text); }));
                keystroke.bytewise.push_back(millisecondsOf([&] { bareBytewiseSearch(db, keystroke.text); }));
            }
            window.dispatch(UiEvent::cancelSearch("searchBar"));
            context.mainQueue().drain();
        }

        std::vector<double> allApp, allBare, allBytewise;
        fmt::print("{:<14} {:>8} {:>12} {:>12} {:>13} {:>12} {:>12} {:>15}\n", "keystroke", "matches",
                   "app median", "app p95", "store median", "bare median", "bare p95", "byte-wise median");
        for (const auto& keystroke : keystrokes) {
            allApp.insert(allApp.end(), keystroke.app.begin(), keystroke.app.end());
            allBare.insert(allBare.end(), keystroke.bare.begin(), keystroke.bare.end());
            allBytewise.insert(allBytewise.end(), keystroke.bytewise.begin(), keystroke.bytewise.end());
            fmt::print(
                "{:<14} {:>8} {:>9.3f} ms {:>9.3f} ms {:>10.3f} ms {:>9.3f} ms {:>9.3f} ms {:>12.3f} ms\n",
                fmt::format("\"{}\"", keystroke.text), bareSearch(db, keystroke.text),
                percentile(keystroke.app, 0.5), percentile(keystroke.app, 0.95),
                percentile(keystroke.store, 0.5), percentile(keystroke.bare, 0.5),
                percentile(keystroke.bare, 0.95), percentile(keystroke.bytewise, 0.5));
        }
        double appMedian = percentile(allApp, 0.5);
        double appP95 = percentile(allApp, 0.95);
        double bareMedian = percentile(allBare, 0.5);
        double ratio = appMedian / bareMedian;
        fmt::print(
            "all keystrokes ({} x {}): app median {:.3f} ms, p95 {:.3f} ms (target < 8 ms) {}; bare "
            "query median {:.3f} ms, p95 {:.3f} ms; ratio {:.2f} (target <= 2.00) {}; byte-wise LIKE query "
            "median {:.3f} ms, p95 {:.3f} ms\n",
            kRounds, keystrokes.size(), appMedian, appP95, appP95 < 8 ? "met" : "MISSED", bareMedian,
            percentile(allBare, 0.95), ratio, ratio <= 2 ? "met" : "MISSED", percentile(allBytewise, 0.5),
            percentile(allBytewise, 0.95));
        met = appP95 < 8 && ratio <= 2;
        sqlite3_close_v2(db);
    }
    std::filesystem::remove_all(data);
    return met ? 0 : 1;
}
