/*
 * Each test stores generation 0 in a temporary folder, closes that context, and then repeats one
 * round: runAndKill starts this binary as a writer on the folder and kills it, and the parent
 * inspects what is left, either with plain sqlite3 calls in readTables or through a new
 * AppContext. The role and folder reach the child in two environment variables. The folder is not
 * reset between rounds, so each writer starts on what the previous kill left behind. Database rows
 * carry their generation number in tesselCode, which is how a mix of old and new is recognised.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "platform/AppContext.h"
#include "store/OSTDatabaseController.h"
#include "store/OSTPropertyDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"
#include "support/TemporaryFolder.h"

// POSIX leaves it to the program to declare this; runAndKill copies it for the child.
extern char** environ;

namespace ost::test {
namespace {

// The process is killed (SIGKILL) at random moments while it writes: a large replace-all, the
// sign-out wipe, and the keychain and preference files. Whatever moment it dies at, the next start
// must find every table whole (the old rows or the new, never a mix), a database that passes its
// integrity check, and files that read back complete.
//
// The writer is this test program itself, started again with one child test selected.

constexpr const char* roleVariable = "OSTREL_KILL_TEST_ROLE";
// The parent sets both variables in runAndKill and the child reads them in DISABLED_Writer.
constexpr const char* folderVariable = "OSTREL_KILL_TEST_FOLDER";
// With a 200-character guest name in each row this is about 600,000 characters per generation,
// which makes a replace long enough for a kill to land inside it.
constexpr int rowsPerGeneration = 3000;
constexpr int kills = 12;

// Parent and child pass the same folder and so work on the same files. The callers keep the
// returned context alive while they use the shared controllers.
std::unique_ptr<AppContext> contextIn(const std::filesystem::path& folder) {
    AppContextOptions options;
    options.dataDirectory = folder;
    return std::make_unique<AppContext>(std::move(options));
}

std::vector<OSTReservation> generation(int number) {
    std::vector<OSTReservation> stays(rowsPerGeneration);
    for (int i = 0; i < rowsPerGeneration; ++i) {
        // For number 27 the ids run from 27-0 to 27-2999, the code is G27 and the name is 200
        // times b, since 27 % 26 is 1. The code alone identifies the generation; the letter
        // repeats after 26.
        stays[i].reservationId = fmt::format("{}-{}", number, i);
        stays[i].tesselCode = fmt::format("G{}", number);
        stays[i].guestName = std::string(200, static_cast<char>('a' + number % 26));
    }
    return stays;
}

std::vector<OSTProperty> hotels(int number) {
    std::vector<OSTProperty> all(50);
    for (int i = 0; i < 50; ++i) {
        // The codes differ within a generation, G27-0 to G27-49, and readTables cuts them at the
        // dash to get G27 back.
        all[i].tesselCode = fmt::format("G{}-{}", number, i);
    }
    return all;
}

void writeGeneration(int number) {
    // The tables are replaced by two separate calls, so a kill in between can leave the
    // reservations one generation ahead of the properties. The checks therefore judge each table
    // by itself and never compare the two.
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(generation(number));
    OSTPropertyDatabaseController::shared().replaceAllPropertiesWithProperties(hotels(number));
}

// --- The writer, run only as a child of the tests below.

TEST(KillDuringWriteChild, DISABLED_Writer) {
    // The DISABLED_ prefix keeps this endless test out of ordinary runs; runAndKill passes the
    // flag that selects it anyway. Started by hand without the variables, it stops at the first
    // assertion.
    const char* role = std::getenv(roleVariable);
    const char* folder = std::getenv(folderVariable);
    ASSERT_NE(role, nullptr);
    ASSERT_NE(folder, nullptr);
    auto context = contextIn(folder);
    std::string what = role;
    // There is no exit condition: the loop runs until the parent kills the process or an unknown
    // role fails. Each new writer counts from 1 again, so generation numbers recur from round to
    // round.
    for (int number = 1;; ++number) {
        if (what == "replace") {
            writeGeneration(number);
        } else if (what == "wipe") {
            // Each wipe needs rows to remove, so a generation is written first and the kill may
            // strike during either step.
            writeGeneration(number);
            OSTDatabaseController::shared().deleteAllData();
        } else if (what == "files") {
            // Large values, so a write takes long enough to be caught in the middle.
            std::string value = std::to_string(number) + std::string(20000, 'x');
            context->preferences().setObject("generation", number);
            context->preferences().setObject("padding", value);
            context->preferences().synchronize();
            context->keychain().setPassword(value, "com.ostrel.mystay", "generation");
        } else {
            FAIL() << "unknown role " << what;
        }
    }
}

// --- The checks.

class KillDuringWriteTest : public ::testing::Test {
  protected:
    // Starts the writer in `role` and kills it after a random time; returns how long it ran.
    std::chrono::milliseconds runAndKill(const std::string& role, std::mt19937& random) {
        std::string filter = "--gtest_filter=KillDuringWriteChild.DISABLED_Writer";
        std::string alsoDisabled = "--gtest_also_run_disabled_tests";
        // On Linux this link names the running executable, so the child is found whatever the
        // working directory or the way the tests were started.
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        // These are pointers into the three strings above, which must stay alive until posix_spawn
        // returns. The null marks the end of the list.
        std::vector<char*> arguments{self.data(), filter.data(), alsoDisabled.data(), nullptr};
        std::vector<std::string> environment;
        // posix_spawn gives the child exactly the environment it is handed, so the inherited
        // entries are copied before the two new ones are added.
        for (char** entry = environ; *entry != nullptr; ++entry) {
            environment.emplace_back(*entry);
        }
        environment.push_back(std::string(roleVariable) + "=" + role);
        environment.push_back(std::string(folderVariable) + "=" + folder_.string());
        // The pointers are collected only once the list of strings is complete; adding another
        // string could move the earlier ones and leave pointers to freed memory.
        std::vector<char*> environmentPointers;
        for (auto& entry : environment) {
            environmentPointers.push_back(entry.data());
        }
        environmentPointers.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Keeps the child's test output from mixing with the parent's; its error output still
        // comes through.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, arguments.data(),
                                  environmentPointers.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0);
        // Past the start-up (the database opens in a few tens of milliseconds), then anywhere.
        std::chrono::milliseconds wait(std::uniform_int_distribution<int>(60, 700)(random));
        std::this_thread::sleep_for(wait);
        ::kill(child, SIGKILL);
        // The wait must finish before the files are examined: kill only sends the signal, and the
        // writer may still be running when it returns. It also collects the dead child, so no
        // zombie is left.
        int status = 0;
        ::waitpid(child, &status, 0);
        // A writer that ended by itself, say on a failed assertion, would leave its files at rest,
        // and the later checks would pass without any write having been interrupted.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself (status " << status << ") instead of being killed";
        return wait;
    }

    // Per table: the distinct generations of its rows and how many rows it has.
    struct TableContents {
        std::set<std::string> generations;
        int rows = 0;
    };
    std::map<std::string, TableContents> readTables() {
        // A table without rows gets no entry. Callers look it up with [] and then see 0 rows and
        // no generations.
        std::map<std::string, TableContents> tables;
        sqlite3* database = nullptr;
        auto path = (folder_ / "Documents" / "qln.sqlite").string();
        if (!std::filesystem::exists(path)) {
            path = findDatabase();
        }
        // Opened for writing so that SQLite can complete its recovery from whatever journal the
        // killed writer left. Without the create flag, a missing file is an error and not a new
        // empty database.
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK)
            << path;
        sqlite3_stmt* check = nullptr;
        // SQLite answers with the single row "ok" when it finds nothing wrong, and with
        // descriptions of the problems otherwise.
        sqlite3_prepare_v2(database, "PRAGMA integrity_check", -1, &check, nullptr);
        EXPECT_EQ(sqlite3_step(check), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
        sqlite3_finalize(check);
        for (const char* table : {"reservation", "property"}) {
            sqlite3_stmt* rows = nullptr;
            std::string sql = std::string("SELECT tesselCode FROM ") + table;
            EXPECT_EQ(sqlite3_prepare_v2(database, sql.c_str(), -1, &rows, nullptr), SQLITE_OK) << table;
            while (sqlite3_step(rows) == SQLITE_ROW) {
                std::string code = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
                // G27-13 is cut to G27. A reservation's code has no dash, so find returns npos and
                // substr keeps the whole code.
                tables[table].generations.insert(code.substr(0, code.find('-')));
                ++tables[table].rows;
            }
            // sqlite3_close refuses to close while a statement is unfinalized, so each one is
            // released first.
            sqlite3_finalize(rows);
        }
        sqlite3_close(database);
        return tables;
    }

    std::string findDatabase() {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_)) {
            if (entry.path().filename() == "qln.sqlite") {
                return entry.path().string();
            }
        }
        // Nothing was found; the open in readTables then fails and prints this path.
        return (folder_ / "qln.sqlite").string();
    }

    // Must stay above folder_, which is initialised from it; members are set up in the order they
    // are declared.
    TemporaryFolder root_{"ostrel-kill"};
    std::filesystem::path folder_ = root_.path();
};

TEST_F(KillDuringWriteTest, AReplaceAllKilledAnywhereLeavesTheOldRowsOrTheNew) {
    {
        auto context = contextIn(folder_);
        writeGeneration(0);
        // Queued work is finished and the context closed at the end of this block, so the parent
        // has no writes of its own under way when the first child starts.
        context->backgroundQueue().waitUntilIdle();
    }
    // The fixed seed repeats the same waiting times in each run; where in a write the kill lands
    // still depends on the machine's speed.
    std::mt19937 random(20261213);
    std::set<std::string> seen;
    for (int kill = 0; kill < kills; ++kill) {
        auto ranFor = runAndKill("replace", random);
        auto tables = readTables();
        seen.insert(tables["reservation"].generations.begin(), tables["reservation"].generations.end());
        SCOPED_TRACE("killed after " + std::to_string(ranFor.count()) + " ms");
        // Zero generations fails here as well as two. The table was filled before the first kill,
        // so an empty one would mean that the delete was committed without its inserts. The
        // assertion ends the loop, since later rounds would build on the damaged table.
        ASSERT_EQ(tables["reservation"].generations.size(), 1u) << "a mix of generations";
        EXPECT_EQ(tables["reservation"].rows, rowsPerGeneration);
        ASSERT_EQ(tables["property"].generations.size(), 1u);
        EXPECT_EQ(tables["property"].rows, 50);
    }
    // If each kill came before the first commit, only G0 would have been seen and the checks above
    // would have passed on untouched data.
    EXPECT_GT(seen.size(), 1u) << "the writer never got past the first generation: nothing was tested";
}

TEST_F(KillDuringWriteTest, ASignOutWipeKilledAnywhereLeavesEverythingOrNothing) {
    {
        auto context = contextIn(folder_);
        writeGeneration(0);
        context->backgroundQueue().waitUntilIdle();
    }
    std::mt19937 random(13122026);
    for (int kill = 0; kill < kills; ++kill) {
        auto ranFor = runAndKill("wipe", random);
        auto tables = readTables();
        SCOPED_TRACE("killed after " + std::to_string(ranFor.count()) + " ms");
        // Here an empty table is also a valid result. The next generation fills reservation before
        // property, so 3000 reservations beside 0 properties can be a correct state and
        // all-or-nothing is checked for each table separately.
        for (const auto& [name, rows] :
             std::map<std::string, int>{{"reservation", rowsPerGeneration}, {"property", 50}}) {
            const auto& contents = tables[name];
            EXPECT_LE(contents.generations.size(), 1u) << name << ": a mix of generations";
            EXPECT_TRUE(contents.rows == 0 || contents.rows == rows)
                << name << " has " << contents.rows << " rows";
        }
    }
}

TEST_F(KillDuringWriteTest, KeychainAndPreferencesKilledWhileWritingReadBackWhole) {
    {
        auto context = contextIn(folder_);
        // The same form as the writer's values, the number followed by 20,000 x's, so the checks
        // hold even if the first writer dies before writing anything.
        std::string value = "0" + std::string(20000, 'x');
        context->preferences().setObject("generation", 0);
        context->preferences().setObject("padding", value);
        context->preferences().synchronize();
        context->keychain().setPassword(value, "com.ostrel.mystay", "generation");
    }
    std::mt19937 random(42);
    for (int kill = 0; kill < kills; ++kill) {
        runAndKill("files", random);
        // A new context in each round has to load the files from disk, and it is gone again before
        // the next writer starts.
        auto context = contextIn(folder_);
        auto generation = context->preferences().objectForKey("generation");
        auto padding = context->preferences().stringForKey("padding");
        auto secret = context->keychain().passwordForService("com.ostrel.mystay", "generation");
        ASSERT_TRUE(generation.has_value()) << "the preferences file lost its contents";
        ASSERT_TRUE(padding.has_value());
        // Each value is whole: a generation's number and its 20,000 x's. The two keys are two writes,
        // so a kill between them may leave the padding of an earlier generation beside the number.
        EXPECT_TRUE(generation->is_number_integer());
        // Guards the subtractions below, which would wrap around on a shorter text, and requires
        // at least one digit before the padding.
        ASSERT_GT(padding->size(), 20000u);
        EXPECT_EQ(padding->substr(padding->size() - 20000), std::string(20000, 'x'));
        // For generation 37 the text has 20,002 characters, and this takes the first two, 37.
        const std::string paddingGeneration = padding->substr(0, padding->size() - 20000);
        EXPECT_TRUE(std::all_of(paddingGeneration.begin(), paddingGeneration.end(),
                                [](char c) { return c >= '0' && c <= '9'; }))
            << "padding begins with " << paddingGeneration.substr(0, 20);
        ASSERT_TRUE(secret.has_value()) << "the keychain file lost its contents";
        EXPECT_EQ(secret->substr(secret->size() - 20000), std::string(20000, 'x'));
        // Catches a file that was found damaged and reported in the log, even if the values read
        // above look right.
        EXPECT_FALSE(context->log().contains("could not be read")) << "a half-written file";
    }
}

}  // namespace
}  // namespace ost::test
