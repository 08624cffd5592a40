// Times the store's hot paths beside raw SQLite doing the same work on the same file in the same
// process: replacing one property's catalogue (10,000 items, 30,000 item-to-category links) and a
// two-word item search. Prints the medians of several alternating runs and their ratios.

#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/AppContext.h"
#include "store/OSTDatabaseController.h"
#include "store/OSTItemDatabaseController.h"
#include "store/OSTItemToCategoryDatabaseController.h"
#include "store/SqliteTextFunctions.h"

namespace {

using namespace ost;
using Clock = std::chrono::steady_clock;

constexpr int itemCount = 10'000;
constexpr int linksPerItem = 3;
constexpr int replaceRuns = 11;
// With an odd number of runs the median is a time that was really measured: index 5 of 11 sorted
// values for the replacement, index 15 of 31 for the search.
constexpr int searchRuns = 31;
const std::string property = "NYC01";
// The store gets this text whole, while baselineSearch binds its two words as separate literals.
// Change both together, or the two sides search for different things.
const std::string searchText = "bath towel";

// The generator is passed by reference, so each call continues its sequence: the order of the
// calls in main, and of the draws in here, decides the data. Codes restart at I00000 for each
// property, so only tesselCode tells two properties' items apart.
std::vector<OSTItem> makeItems(const std::string& tesselCode, int count, std::mt19937& random) {
    static const std::vector<std::string> words{
        "Bath",  "Towel", "Hand",  "Robe",    "Pillow", "Soft",    "Extra", "Large", "Small",  "Cotton",
        "Linen", "Bed",   "Sheet", "Blanket", "Iron",   "Board",   "Kit",   "Tooth", "Brush",  "Paste",
        "Razor", "Comb",  "Lamp",  "Charger", "Cable",  "Adapter", "Fan",   "Water", "Bottle", "Ice"};
    static const std::vector<std::string> purchaseTypes{"complimentary", "borrow/buy", "other"};
    std::uniform_int_distribution<size_t> word(0, words.size() - 1);
    std::vector<OSTItem> items(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        OSTItem& item = items[static_cast<size_t>(i)];
        item.tesselCode = tesselCode;
        item.code = fmt::format("I{:05}", i);
        // A name is three words drawn independently, each join being a comma in about one case out
        // of four, as in "Bath, Soft Towel". The searched words can thus stand apart or in either
        // order, and a word can repeat.
        std::string name = words[word(random)];
        for (int w = 0; w < 2; ++w) {
            name += (random() % 4 == 0 ? ", " : " ") + words[word(random)];
        }
        item.name = std::move(name);
        // The name has just been moved into the item, so it has to be read from there and no
        // longer from the local string.
        item.itemDescription = fmt::format("A fine {} for the room, brought within minutes.", *item.name);
        item.popularityRank = static_cast<int64_t>(random() % 1000);
        item.purchaseType = purchaseTypes[static_cast<size_t>(i) % purchaseTypes.size()];
        // Every third item keeps maxOrder unset, so that nulls are written too. The purchase types
        // also repeat every three items, so the items without a limit are exactly the
        // "complimentary" ones.
        if (i % 3 != 0) {
            item.maxOrder = static_cast<int64_t>(1 + random() % 5);
        }
    }
    return items;
}

// Gives each item three display orders, 7 apart and wrapped at 40: item 0 gets 0, 7 and 14, item
// 39 gets 39, 6 and 13. The offsets stay below 40, so an item's three links never coincide.
std::vector<OSTItemToCategory> makeLinks(const std::vector<OSTItem>& items) {
    std::vector<OSTItemToCategory> links;
    links.reserve(items.size() * linksPerItem);
    for (size_t i = 0; i < items.size(); ++i) {
        for (int c = 0; c < linksPerItem; ++c) {
            links.push_back({items[i].tesselCode, static_cast<int64_t>((i + static_cast<size_t>(c) * 7) % 40),
                             items[i].code});
        }
    }
    return links;
}

// ---- the raw baseline: the same statements through the plain sqlite3 interface ----

void check(int code, sqlite3* db, const char* what) {
    // These three codes are the normal outcomes: OK from calls such as prepare and exec, ROW and
    // DONE from step. Any other code ends the whole process, so the callers need no error paths of
    // their own.
    if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW) {
        fmt::print(stderr, "baseline: {} failed: {}\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// Opens a second connection to the store's own file. Without the CREATE flag the open fails when
// the file does not exist, so the store must have made it first. The caller closes the connection.
sqlite3* openBaseline(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr), db,
          "open");
    // The store's connection writes to the same file; when it holds the lock, this one waits up to
    // five seconds before reporting that the database is busy.
    sqlite3_busy_timeout(db, 5000);
    // The synchronous and foreign_keys settings belong to a connection rather than to the file, so
    // they have to be set here whatever the store's connection uses.
    check(sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON",
                       nullptr, nullptr, nullptr),
          db, "configure");
    // The app's own text comparisons, so that the baseline search runs the store's statement.
    check(SqliteTextFunctions::install(db, "en_US").code, db, "text functions");
    return db;
}

void bindText(sqlite3_stmt* statement, int index, const std::optional<std::string>& text) {
    if (text) {
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so the text
        // must stay alive and unchanged until the statement has run. An empty string is stored as
        // an empty string, and only a missing value as NULL.
        sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    } else {
        sqlite3_bind_null(statement, index);
    }
}

void bindInteger(sqlite3_stmt* statement, int index, const std::optional<int64_t>& value) {
    if (value) {
        sqlite3_bind_int64(statement, index, *value);
    } else {
        // The null must be bound explicitly because a reset statement keeps its old bindings.
        // Skipping it would give item 3, which has no maxOrder, the value of item 2.
        sqlite3_bind_null(statement, index);
    }
}

// Replaces one property's rows in one table within a single transaction: the delete clears them,
// then one prepared insert is reused for all rows. The callback must bind every parameter of the
// insert. A failure on the way exits before the commit, so the old rows remain.
template <class Row, class Bind>
void baselineReplace(sqlite3* db, const char* deleteSql, const char* insertSql, const std::vector<Row>& rows,
                     Bind bind) {
    // IMMEDIATE takes the write lock at the start, so any waiting for the other connection happens
    // here and not halfway through the work.
    check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(db, deleteSql, -1, &statement, nullptr), db, "prepare delete");
    sqlite3_bind_text(statement, 1, property.data(), static_cast<int>(property.size()), SQLITE_STATIC);
    check(sqlite3_step(statement), db, "delete");
    sqlite3_finalize(statement);
    check(sqlite3_prepare_v2(db, insertSql, -1, &statement, nullptr), db, "prepare insert");
    for (const auto& row : rows) {
        bind(statement, row);
        check(sqlite3_step(statement), db, "insert");
        // A statement that has been stepped must be reset before it can take the next row's
        // bindings.
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
}

// Writes the catalogue as two transactions, items first and links second, in the same order as the
// two store calls it is compared with.
void baselineReplaceCatalogue(sqlite3* db, const std::vector<OSTItem>& items,
                              const std::vector<OSTItemToCategory>& links) {
    baselineReplace(
        db, "DELETE FROM item WHERE tesselCode = ?",
        "INSERT INTO item (tesselCode,code,name,itemDescription,popularityRank,purchaseType,maxOrder) "
        "VALUES (?,?,?,?,?,?,?)",
        items, [](sqlite3_stmt* s, const OSTItem& item) {
            bindText(s, 1, item.tesselCode);
            bindText(s, 2, item.code);
            bindText(s, 3, item.name);
            bindText(s, 4, item.itemDescription);
            bindInteger(s, 5, item.popularityRank);
            bindText(s, 6, item.purchaseType);
            bindInteger(s, 7, item.maxOrder);
        });
    baselineReplace(db, "DELETE FROM itemToCategory WHERE tesselCode = ?",
                    "INSERT INTO itemToCategory (tesselCode,categoryDisplayOrder,itemCode) VALUES (?,?,?)",
                    links, [](sqlite3_stmt* s, const OSTItemToCategory& link) {
                        bindText(s, 1, link.tesselCode);
                        bindInteger(s, 2, link.categoryDisplayOrder);
                        bindText(s, 3, link.itemCode);
                    });
}

// Holds a found row without optionals: a NULL text becomes an empty string and a NULL number 0.
// That is enough here, since main uses only the number of rows.
struct PlainItem {
    std::string tesselCode, code, name, itemDescription, purchaseType;
    int64_t popularityRank = 0, maxOrder = 0;
};

std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    // The text is fetched before its byte count, so the count belongs to the UTF-8 form. It is
    // copied because SQLite's pointer does not outlive the next step.
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text),
                                         static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                           : std::string();
}

std::vector<PlainItem> baselineSearch(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    // Counting from 1, instr returns 0 when a word is absent. The two separate tests accept the
    // words in either order and with others between them. ost_folded and ost_natural exist only on
    // a connection where the text functions were installed, as openBaseline does.
    check(sqlite3_prepare_v2(db,
                             "SELECT * FROM item WHERE tesselCode = ? AND instr(ost_folded(name), ?) > 0 "
                             "AND instr(ost_folded(name), ?) > 0 ORDER BY name COLLATE ost_natural",
                             -1, &statement, nullptr),
          db, "prepare search");
    sqlite3_bind_text(statement, 1, property.data(), static_cast<int>(property.size()), SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, "bath", -1, SQLITE_STATIC);
    sqlite3_bind_text(statement, 3, "towel", -1, SQLITE_STATIC);
    std::vector<PlainItem> items;
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        // The positions rely on the table's column order, because the query selects *. Column 5,
        // purchaseType, comes before column 4, popularityRank, since PlainItem lists its strings
        // ahead of its numbers.
        items.push_back({columnText(statement, 0), columnText(statement, 1), columnText(statement, 2),
                         columnText(statement, 3), columnText(statement, 5),
                         sqlite3_column_int64(statement, 4), sqlite3_column_int64(statement, 6)});
    }
    // The loop stops at any code other than ROW, so this tells a finished search from one that
    // broke off with an error.
    check(code, db, "search");
    sqlite3_finalize(statement);
    return items;
}

// ---- measuring ----

double millisecondsOf(const std::function<void()>& work) {
    auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Sorts its own copy, so the caller's order is kept. The list must not be empty; for an even count
// the upper of the two middle values is returned.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs both sides alternately so that drift in the machine's load falls on both.
std::pair<double, double> compare(int runs, const std::function<void()>& store,
                                  const std::function<void()>& baseline) {
    store();  // warm-up: statements compiled, pages cached
    baseline();
    std::vector<double> storeTimes, baselineTimes;
    for (int run = 0; run < runs; ++run) {
        storeTimes.push_back(millisecondsOf(store));
        baselineTimes.push_back(millisecondsOf(baseline));
    }
    // The store's median comes first and the baseline's second; report divides them in that order.
    return {median(storeTimes), median(baselineTimes)};
}

bool report(const std::string& what, std::pair<double, double> times, double target) {
    // A store time of 25 ms against 20 ms gives 1.25, which meets the replacement's target of 1.3
    // but would miss the search's 1.2.
    double ratio = times.first / times.second;
    fmt::print("{:<58} store {:8.2f} ms   raw SQLite {:8.2f} ms   ratio {:.2f} (target <= {:.2f}) {}\n", what,
               times.first, times.second, ratio, target, ratio <= target ? "met" : "MISSED");
    return ratio <= target;
}

}  // namespace

int main() {
    std::filesystem::path dataDirectory =
        std::filesystem::temp_directory_path() / fmt::format("ostrel-bench-store-{}", ::getpid());
    // Process ids are reused, so a folder left by an earlier run could bear the same name;
    // clearing it makes the store start empty.
    std::filesystem::remove_all(dataDirectory);
    bool allMet = true;
    {
        AppContextOptions options;
        options.dataDirectory = dataDirectory;
        options.resourcesDirectory = OSTREL_SOURCE_RESOURCES_DIR;
        // The context lives until the end of this block, so it is gone before the folder is
        // removed below.
        AppContext context(std::move(options));
        auto& database = OSTDatabaseController::shared();

        std::mt19937 random(20150305);
        auto items = makeItems(property, itemCount, random);
        auto links = makeLinks(items);
        // Another property's catalogue in the same tables, which the scoped replacement must leave alone.
        OSTItemDatabaseController::shared().replaceAllItemsForTesselCode("BOS02",
                                                                         makeItems("BOS02", 2'000, random));

        // Opened only now, after the store has written a catalogue, because openBaseline needs an
        // existing file.
        sqlite3* raw = openBaseline(database.appDatabasePath());

        // Each side deletes the rows the other has just written and puts the same ones back, so
        // the tables keep their size and every timed run does the same work. The baseline runs
        // last, which leaves the full catalogue in place for the search.
        auto replace = compare(
            replaceRuns,
            [&] {
                OSTItemDatabaseController::shared().replaceAllItemsForTesselCode(property, items);
                OSTItemToCategoryDatabaseController::shared().replaceAllAssociationsForTesselCode(property,
                                                                                                  links);
            },
            [&] { baselineReplaceCatalogue(raw, items, links); });
        allMet &=
            report(fmt::format("replace-all {} items + {} item-to-category rows", items.size(), links.size()),
                   replace, 1.3);

        size_t storeMatches = 0;
        size_t baselineMatches = 0;
        auto search = compare(
            searchRuns,
            [&] {
                // Each run overwrites the count, so the last successful one stands. The failure
                // callback does nothing, so if every search failed the count would stay 0 and be
                // compared with the baseline's below.
                OSTItemDatabaseController::shared().fetchItemsWithTesselCode(
                    property, searchText, [&](std::vector<OSTItem> found) { storeMatches = found.size(); },
                    [](const std::string&) {});
            },
            [&] { baselineMatches = baselineSearch(raw).size(); });
        allMet &= report(
            fmt::format("search \"{}\" over {} items ({} found)", searchText, items.size(), storeMatches),
            search, 1.2);
        // The ratio means something only if both sides found the same rows. Only the counts are
        // compared, and a difference fails the benchmark even when the time is within its target.
        if (storeMatches != baselineMatches) {
            fmt::print("the store found {} items, raw SQLite {}\n", storeMatches, baselineMatches);
            allMet = false;
        }
        // What every store call pays on top of SQLite's work: handing the work to the queue's thread
        // and waiting for it. On an idle machine it is a few microseconds; under load, two wake-ups.
        std::vector<double> roundTrips;
        for (int run = 0; run < searchRuns; ++run) {
            // The block is empty, so the time is that of the call itself. It is printed for
            // information and has no target, so it does not affect the exit code.
            roundTrips.push_back(
                millisecondsOf([&] { database.runDatabaseBlockInTransaction([](auto&, bool&) {}); }));
        }
        fmt::print("{:<58} {:8.3f} ms (median)\n", "queue round trip with an empty transaction",
                   median(roundTrips));
        sqlite3_close_v2(raw);
    }
    std::filesystem::remove_all(dataDirectory);
    return allMet ? 0 : 1;
}
