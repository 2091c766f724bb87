/*
 * Exercises the SQLite save store on real files in scratch directories: values kept across runs,
 * odd values and keys, a killed process, damaged saves, and places that cannot be opened or
 * written. A test usually brings the save into some state, through the store itself, RunSql or
 * WriteBytes, then opens it and checks what Get returns, what was logged and what lies on disk.
 * Rows and ReadBytes go round the store, so a store that merely agrees with itself does not pass.
 * A log listener has to exist before the open whose reports it counts, and a store's inner block
 * ends before its file is examined from outside or opened again.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "tests/platform/store/StoreTestSupport.h"
#include "tests/support/ScratchDir.h"

namespace holdout {
namespace {

using test::LoggedErrors;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;
namespace fs = std::filesystem;

// Opens the save store and hands it over under its concrete type, so that tests can reach File().
// When the open fell back to another kind of store, it records a failure and returns null, which
// callers that use the store catch with ASSERT_TRUE.
std::unique_ptr<SqliteStore> OpenSqlite(const std::string& saveDir) {
    std::unique_ptr<PersistentStore> store = SqliteStore::OpenSaveStore(saveDir);
    auto* sqlite = dynamic_cast<SqliteStore*>(store.get());
    EXPECT_NE(sqlite, nullptr) << "the save store in " << saveDir << " fell back to memory";
    if (!sqlite) return nullptr;
    // Ownership moves only after the cast has succeeded. On the null path above, `store` still
    // owns the fallback and destroys it; here, without the release, two pointers would delete one
    // object.
    store.release();
    return std::unique_ptr<SqliteStore>(sqlite);
}

// Runs SQL on a database file directly, as another program would.
void RunSql(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    // sqlite3_open creates a missing file, which the damaged saves made with SQL rely on. A failed
    // ASSERT leaves only this function, and the calling test runs on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Every row of the prefs table, read directly from the file.
std::map<std::string, int> Rows(const std::string& file) {
    std::map<std::string, int> rows;
    sqlite3* db = nullptr;
    // Read-only, so a missing file is a failure here and is not created by looking at it.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    // If this fails, `select` stays null, the loop is skipped and the map comes back empty;
    // finalizing a null statement does nothing.
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    while (select && sqlite3_step(select) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // The key is built from its byte length, not up to the first NUL. sqlite3_column_int
        // converts whatever it finds, so 'abc' reads as 0 and 9999999999 is cut to 32 bits; for
        // such rows only the presence of the key means anything.
        rows[std::string(key, sqlite3_column_bytes(select, 0))] = sqlite3_column_int(select, 1);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

// The files that damaged saves were moved to.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // The -wal and -shm companions are left out, so that a damaged save moved with its log
        // counts once.
        if (name.starts_with("prefs.sqlite3.corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(SqliteStoreFile, CreatesTheSaveDirAndKeepsValuesAcrossRuns) {
    ScratchDir dir;
    // Neither `nested` nor `saves` exists yet, so the open has to create both levels.
    const std::string saveDir = dir.File("nested/saves");
    {
        auto store = OpenSqlite(saveDir);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->File(), saveDir + "/prefs.sqlite3");
        store->Set("Level", 4);
        store->Set("Collectibles", 120);
        store->Set("Sound", 0);
        // Sound held 0 before it was erased, so the checks below tell an absent key from a stored
        // zero.
        store->Erase("Sound");
    }
    const std::map<std::string, int> expected = {{"Collectibles", 120}, {"Level", 4}};
    EXPECT_EQ(Rows(saveDir + "/prefs.sqlite3"), expected);

    auto store = OpenSqlite(saveDir);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Get("Level"), 4);
    EXPECT_EQ(store->Get("Collectibles"), 120);
    EXPECT_EQ(store->Get("Sound"), std::nullopt);
}

TEST(SqliteStoreFile, ValueThatIsNoIntegerOfOursReadsAsAbsentIsReportedOnceAndKept) {
    // Another program, or a damaged page, can leave anything in the INTEGER column.
    const struct {
        // An SQL literal for the value column. INTEGER affinity converts only text and reals that
        // lose nothing by it, so 'abc' stays text and 2.5 stays real. The last two literals do not
        // fit an int: -2147483649 is one below the smallest.
        const char* sql;
        const char* says;
    } cases[] = {
        {"'abc'", "holds text"},
        {"x'0102'", "holds a blob"},
        {"2.5", "holds a real number"},
        {"9999999999", "is 9999999999, beyond a 32-bit integer"},
        {"-2147483649", "is -2147483649, beyond a 32-bit integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        ScratchDir dir;
        const std::string file = dir.File("prefs.sqlite3");
        // Opened only to have the table created. The returned store is a temporary, destroyed at
        // the end of this statement, before RunSql opens the file.
        OpenSqlite(dir.Path());
        RunSql(file, ("INSERT INTO prefs VALUES('Level', " + std::string(c.sql) + ")").c_str());

        // Listens from before the open until after both reads, so the single line expected below
        // holds whether the report comes on opening or on reading, and a second Get must not
        // repeat it.
        LoggedErrors warnings(LogLevel::Warning);
        auto store = OpenSqlite(dir.Path());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->Get("Level"), std::nullopt);
        EXPECT_EQ(store->Get("Level"), std::nullopt);
        ASSERT_EQ(warnings.Lines().size(), 1u);
        EXPECT_NE(warnings.Lines()[0].find("\"Level\""), std::string::npos) << warnings.Lines()[0];
        EXPECT_NE(warnings.Lines()[0].find(c.says), std::string::npos) << warnings.Lines()[0];
        EXPECT_EQ(Rows(file).count("Level"), 1u) << "the row stays until the key is written";

        // The bad row still occupies the key, so this write has to take its place.
        store->Set("Level", 6);
        EXPECT_EQ(store->Get("Level"), 6);
    }
}

TEST(SqliteStoreFile, KeysThatLookLikeSqlAreStoredAsPlainText) {
    // Quotes and semicolons would break SQL pasted together from strings, % and _ are wildcards of
    // LIKE, and ?1 and :key are the spelling of bound parameters.
    const std::vector<std::string> keys = {
        "'); DROP TABLE prefs; --",
        "x' OR '1'='1",
        "\"quoted\"",
        "it's",
        "%",
        "_",
        "Lev%",
        "?1",
        ":key",
        "semi;colon",
        "Überleben",
    };
    ScratchDir dir;
    std::map<std::string, int> expected = {{"Level", 1}};
    {
        auto store = OpenSqlite(dir.Path());
        ASSERT_TRUE(store);
        store->Set("Level", 1);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Values run from 10 to 20, all different and none equal to Level's 1, so a read that
            // hits the wrong row shows.
            store->Set(keys[i], static_cast<int>(i) + 10);
            expected[keys[i]] = static_cast<int>(i) + 10;
        }
        for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store->Get(keys[i]), int(i) + 10) << keys[i];
        EXPECT_EQ(store->Get("nothing' OR '1'='1"), std::nullopt);
        // As a pattern this would match both Level and Lev%.
        EXPECT_EQ(store->Get("L%"), std::nullopt);
        // As a pattern, % would erase every row. Lev%, at index 6, must still hold 16, and the
        // direct read at the end checks all the others.
        store->Erase("%");
        EXPECT_EQ(store->Get("Lev%"), expected["Lev%"]);
        expected.erase("%");
    }
    EXPECT_EQ(Rows(dir.File("prefs.sqlite3")), expected);
}

// A forked child plays the game and kills itself with SIGKILL, which cannot be caught, so no
// destructor or exit handler gets to flush or close the store. The parent then opens whatever the
// child left on disk.
TEST(SqliteStoreFile, KeepsWritesOfAGameKilledRightAfterTheyReturn) {
    ScratchDir dir;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The game: writes its progress and dies without closing anything.
        std::unique_ptr<PersistentStore> store = SqliteStore::OpenSaveStore(dir.Path());
        // The child reports through exit codes and leaves with _exit, since a gtest assertion
        // failing here would be recorded only in the child's copy of the test state.
        if (!dynamic_cast<SqliteStore*>(store.get())) _exit(3);
        store->Set("Vibe", 0);
        for (int level = 1; level <= 30; ++level) store->Set("Level", level);
        // An erase has to survive the kill as well; Vibe was the first key written, so losing only
        // this step would bring back its 0.
        store->Erase("Vibe");
        store->Set("Collectibles", 250);
        kill(getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Exit status 3 in the message means the child got no SQLite store, 4 that the kill did not
    // end it.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the game was not killed; exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

    auto store = OpenSqlite(dir.Path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Get("Level"), 30);
    EXPECT_EQ(store->Get("Collectibles"), 250);
    EXPECT_EQ(store->Get("Vibe"), std::nullopt);
}

// One way to damage a save. `make` is called with the path of a file that does not exist yet and
// must leave the damaged one there, closed.
struct DamagedSave {
    const char* name;
    std::function<void(const std::string& file)> make;
};

// gtest finds this by argument-dependent lookup; without it, a failing parameter would be printed
// as raw bytes.
void PrintTo(const DamagedSave& save, std::ostream* out) {
    *out << save.name;
}

// The cases go from a file that is no database at all, through valid databases with the wrong
// tables, to one whose schema is intact and whose rows are not.
const DamagedSave DamagedSaves[] = {
    {"PlainText", [](const std::string& file) { WriteBytes(file, "Level=7\nthis is not a database\n"); }},
    {"GarbageAfterTheHeader",
     [](const std::string& file) {
         // The explicit length keeps the NUL that ends the 16-byte header; a plain C string would
         // stop before it. With the 4080 bytes that follow, the file is 4096 bytes long.
         WriteBytes(file, std::string("SQLite format 3\0", 16) + std::string(4080, '\xAB'));
     }},
    {"WrongTableShape",
     [](const std::string& file) { RunSql(file, "CREATE TABLE prefs(key TEXT, value TEXT)"); }},
    {"SomeoneElsesDatabase",
     [](const std::string& file) { RunSql(file, "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
    {"OverwrittenPages",
     [](const std::string& file) {
         RunSql(file,
                "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                "INSERT INTO prefs VALUES('Level', 7), ('Collectibles', 90);");
         std::string bytes = ReadBytes(file);
         // Two pages of 4096 bytes must exist before bytes 4096 to 8191 are overwritten. Page 1,
         // which holds the schema, stays intact, so the table still looks right until its rows are
         // read.
         ASSERT_GE(bytes.size(), 8192u);
         bytes.replace(4096, 4096, std::string(4096, '\xFF'));  // page 2: the table itself
         WriteBytes(file, bytes);
     }},
};

class SqliteStoreDamagedSave : public ::testing::TestWithParam<DamagedSave> {};

TEST_P(SqliteStoreDamagedSave, IsKeptUnderANewNameReportedAndReplacedByDefaults) {
    ScratchDir dir;
    const std::string file = dir.File("prefs.sqlite3");
    GetParam().make(file);
    // Taken before the store touches the file, for the byte-by-byte comparison with the copy moved
    // aside.
    const std::string original = ReadBytes(file);

    // Lives through both opens, so the last check also proves that the replacement save opens
    // without another report.
    LoggedErrors errors;
    {
        auto store = OpenSqlite(dir.Path());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->Get("Level"), std::nullopt);
        store->Set("Level", 2);
    }

    const std::vector<fs::path> aside = AsideFiles(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), original);
    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_NE(errors.Lines()[0].find(file), std::string::npos) << errors.Lines()[0];
    EXPECT_NE(errors.Lines()[0].find(aside[0].string()), std::string::npos) << errors.Lines()[0];

    auto reopened = OpenSqlite(dir.Path());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->Get("Level"), 2);
    EXPECT_EQ(errors.Lines().size(), 1u);
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Saves, SqliteStoreDamagedSave, ::testing::ValuesIn(DamagedSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// Damages the save twice in quick succession. The second must get an aside name different from the
// first, or one would overwrite the other.
TEST(SqliteStoreFile, EveryDamagedSaveIsKeptWithItsLog) {
    ScratchDir dir;
    const std::string file = dir.File("prefs.sqlite3");
    WriteBytes(file, "first damaged save");
    OpenSqlite(dir.Path());
    // The second one, moments later, comes with a log of its own.
    WriteBytes(file, "second damaged save");
    WriteBytes(file + "-wal", "its log");
    OpenSqlite(dir.Path());

    std::vector<std::string> kept;
    for (const fs::path& aside : AsideFiles(dir.Path())) kept.push_back(ReadBytes(aside));
    // directory_iterator promises no order, hence the sort.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first damaged save", "second damaged save"}));

    for (const fs::path& aside : AsideFiles(dir.Path())) {
        if (ReadBytes(aside) == "second damaged save") {
            // The log must follow its save under the matching name, aside name plus -wal, so that
            // the pair still belongs together.
            EXPECT_EQ(ReadBytes(aside.string() + "-wal"), "its log");
        }
    }
    // A new database must not inherit the old log. ReadBytes gives an empty string for a missing
    // file, so this passes whether the log is gone or replaced.
    EXPECT_NE(ReadBytes(file + "-wal"), "its log");
}

struct UnusableSaveDir {
    const char* name;
    // Makes the obstacle in `dir`; returns the save directory to open and the path the report must name.
    std::function<std::pair<std::string, std::string>(const ScratchDir& dir)> make;
};

void PrintTo(const UnusableSaveDir& saveDir, std::ostream* out) {
    *out << saveDir.name;
}

const UnusableSaveDir UnusableSaveDirs[] = {
    {"UnderARegularFile",
     [](const ScratchDir& dir) {
         // A regular file stands where a parent directory is needed, so file/saves cannot be
         // created.
         dir.Write("file", "x");
         return std::pair{dir.File("file/saves"), dir.File("file/saves")};
     }},
    {"IsARegularFile",
     [](const ScratchDir& dir) {
         dir.Write("file", "x");
         return std::pair{dir.File("file"), dir.File("file")};
     }},
    {"SaveFileIsADirectory",
     [](const ScratchDir& dir) {
         // Here the directory itself is usable and the obstacle sits at the database path, so the
         // report must name that path and not the directory.
         fs::create_directory(dir.File("prefs.sqlite3"));
         return std::pair{dir.Path().string(), dir.File("prefs.sqlite3")};
     }},
};

class SqliteStoreUnusableSaveDir : public ::testing::TestWithParam<UnusableSaveDir> {};

// Calls OpenSaveStore itself, because OpenSqlite would count the expected fallback as a failure.
TEST_P(SqliteStoreUnusableSaveDir, IsReportedAndTheGameGetsAStoreInMemory) {
    ScratchDir dir;
    const auto [saveDir, named] = GetParam().make(dir);

    LoggedErrors errors;
    std::unique_ptr<PersistentStore> store = SqliteStore::OpenSaveStore(saveDir);
    ASSERT_TRUE(store);
    EXPECT_EQ(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    store->Set("Level", 3);
    EXPECT_EQ(store->Get("Level"), 3);

    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_NE(errors.Lines()[0].find(named), std::string::npos) << errors.Lines()[0];
    EXPECT_NE(errors.Lines()[0].find("will not be kept"), std::string::npos) << errors.Lines()[0];
    // An obstacle is not a damaged save, so nothing may be renamed out of the way.
    EXPECT_TRUE(AsideFiles(dir.Path()).empty());
}

INSTANTIATE_TEST_SUITE_P(SaveDirs, SqliteStoreUnusableSaveDir, ::testing::ValuesIn(UnusableSaveDirs),
                         [](const auto& info) { return std::string(info.param.name); });

// A third outcome between damaged and unusable: the values are read from the file, but the store
// handed out is not a SqliteStore, and later writes last only for the run.
TEST(SqliteStoreFile, SaveThatCanBeReadButNotWrittenGivesItsProgressAndSaysItWillNotBeSaved) {
    ScratchDir dir;
    const std::string file = dir.File("prefs.sqlite3");
    {
        auto store = OpenSqlite(dir.Path());
        ASSERT_TRUE(store);
        store->Set("Level", 7);
        store->Set("Collectibles", 300);
    }
    // A text value, so the read-only path also has to report a bad row and treat it as absent.
    RunSql(file, "INSERT INTO prefs VALUES('Sound', 'on')");
    // Readable by everyone, writable by nobody but its owner, in a directory that anyone may write to.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir.Path(), fs::perms::all);

    // The game runs in a process of its own, which drops root's rights, if it has them, so that the
    // file's permissions hold for it.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The group is changed first, because after setuid the process may lack the right to do
        // it. An ordinary user drops nothing, and the file has no write bit for its owner either.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        LoggedErrors errors;
        LoggedErrors warnings(LogLevel::Warning);
        std::unique_ptr<PersistentStore> store = SqliteStore::OpenSaveStore(dir.Path());
        if (!store || dynamic_cast<SqliteStore*>(store.get())) _exit(11);
        if (store->Get("Level") != 7 || store->Get("Collectibles") != 300) _exit(12);
        // The two listeners each keep one level, so the bad row's warning and the error about
        // saving are counted apart.
        if (store->Get("Sound") != std::nullopt || warnings.Lines().size() != 1) _exit(13);
        store->Set("Level", 8);
        if (store->Get("Level") != 8) _exit(14);
        if (errors.Lines().size() != 1 || errors.Lines()[0].find(file) == std::string::npos ||
            errors.Lines()[0].find("will not be saved") == std::string::npos)
            _exit(15);
        // _exit runs no destructors, so the child's copy of `dir` is not torn down while the
        // parent still needs the directory.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // 10 no other user, 11 no store in memory, 12 progress not read, 13 the bad row not reported,
    // 14 a write not kept for the run, 15 no one report naming the file.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The child set Level to 8, which must not have reached the file.
    EXPECT_EQ(Rows(file).at("Level"), 7) << "the file is left as it was";
}

}  // namespace
}  // namespace holdout
