#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"

namespace holdout {

namespace fs = std::filesystem;

namespace {

constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
constexpr const char* SelectValue = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* UpsertValue =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* DeleteValue = "DELETE FROM prefs WHERE key = ?1";

// How long a write waits for another copy of the game that holds the file's write lock.
constexpr int BusyTimeoutMs = 2000;

enum class Outcome { Open, Damaged, Unavailable };

bool IsDamage(int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool SameName(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string Text(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column));
}

int BindKey(sqlite3_stmt* statement, std::string_view key) {
    // An empty view may have no data pointer, which SQLite would take for NULL.
    const char* data = key.data() ? key.data() : "";
    return sqlite3_bind_text64(statement, 1, data, key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Resets a prepared statement when the call that ran it returns, so that no read stays open.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : _statement(statement) {}
    ~ResetOnExit() { sqlite3_reset(_statement); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* _statement;
};

// One try at opening a save file: opens it, checks that it is a sound database with our table (or a new,
// empty one), sets the journal and prepares the statements. On failure, says why and whether the file
// itself is damaged.
class Attempt {
public:
    explicit Attempt(std::string file) : _file(std::move(file)) {}
    ~Attempt() { Close(); }
    Attempt(const Attempt&) = delete;
    Attempt& operator=(const Attempt&) = delete;

    struct Opened {
        sqlite3* db;
        sqlite3_stmt* get;
        sqlite3_stmt* set;
        sqlite3_stmt* erase;
    };

    Outcome Run();
    const std::string& Reason() const { return _reason; }

    // Hands the open database and its statements over; the attempt no longer closes them.
    Opened Release() {
        Opened opened{_db, _get, _set, _erase};
        _db = nullptr;
        _get = _set = _erase = nullptr;
        return opened;
    }

private:
    struct Column {
        std::string name;
        std::string type;
        bool notNull;
        int primaryKey;
    };

    // Runs one statement, giving each row to `row`; returns SQLite's result (SQLITE_OK when it ran).
    int Query(const char* sql, const std::function<void(sqlite3_stmt*)>& row = {});
    // Reads the columns of the prefs table into `shape` (true when they are ours); returns SQLite's result.
    int CheckShape(bool& shape);
    Outcome Fail(int result, std::string_view what);
    Outcome Fail(Outcome outcome, std::string reason);
    void Close();

    std::string _file;
    std::string _reason;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _erase = nullptr;
};

int Attempt::Query(const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
    if (result == SQLITE_OK) {
        while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
            if (row) row(statement);
        }
        if (result == SQLITE_DONE) result = SQLITE_OK;
    }
    // The message is taken before finalizing, which may replace it.
    if (result != SQLITE_OK) _reason = sqlite3_errmsg(_db);
    sqlite3_finalize(statement);
    return result;
}

int Attempt::CheckShape(bool& shape) {
    std::vector<Column> columns;
    const int result = Query("PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) {
        columns.push_back({Text(s, 1), Text(s, 2), sqlite3_column_int(s, 3) != 0, sqlite3_column_int(s, 5)});
    });
    bool key = false;
    bool value = false;
    for (const Column& column : columns) {
        if (SameName(column.name, "key")) key = SameName(column.type, "TEXT") && column.primaryKey == 1;
        if (SameName(column.name, "value")) {
            value = SameName(column.type, "INTEGER") && column.notNull && column.primaryKey == 0;
        }
    }
    shape = columns.size() == 2 && key && value;
    return result;
}

Outcome Attempt::Run() {
    Close();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE;
    int result = sqlite3_open_v2(_file.c_str(), &_db, flags, nullptr);
    if (result != SQLITE_OK) return Fail(result, "cannot open it");
    sqlite3_busy_timeout(_db, BusyTimeoutMs);
    // Until the file has passed the checks, closing must leave it and its log as they were: a damaged
    // file is moved aside whole, and SQLite would otherwise fold the log into it and delete the log.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // A damaged file shows here: not a database at all, or pages that do not add up.
    std::string check;
    result = Query("PRAGMA quick_check", [&](sqlite3_stmt* s) {
        if (check.empty()) check = Text(s, 0);
    });
    if (result != SQLITE_OK) return Fail(result, "cannot read it");
    if (check != "ok") return Fail(Outcome::Damaged, "it fails the integrity check: " + check);

    bool hasTable = false;
    bool hasOthers = false;
    result = Query("SELECT type, name FROM sqlite_schema", [&](sqlite3_stmt* s) {
        if (Text(s, 0) == "table" && SameName(Text(s, 1), "prefs")) {
            hasTable = true;
        } else {
            hasOthers = true;
        }
    });
    bool shape = true;
    if (result == SQLITE_OK && hasTable) result = CheckShape(shape);
    if (result != SQLITE_OK) return Fail(result, "cannot read its tables");
    if (!shape) {
        return Fail(Outcome::Damaged,
                    "its prefs table is not (key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    }
    if (!hasTable && hasOthers) return Fail(Outcome::Damaged, "it is a database without a prefs table");
    if (sqlite3_db_readonly(_db, "main") == 1) return Fail(Outcome::Unavailable, "the file is read-only");
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    std::string mode;
    result = Query("PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = Text(s, 0); });
    if (result != SQLITE_OK) return Fail(result, "cannot set its journal");
    if (!SameName(mode, "wal")) {
        // A rollback journal still commits every write to the file before Set returns.
        Log::Warning("Save file {} keeps a {} journal: this file system takes no write-ahead log", _file,
                     mode);
    }
    result = Query("PRAGMA synchronous=NORMAL");
    if (result == SQLITE_OK && !hasTable) result = Query(CreateTable);
    if (result != SQLITE_OK) return Fail(result, "cannot set it up");

    for (auto [sql, statement] :
         {std::pair{SelectValue, &_get}, {UpsertValue, &_set}, {DeleteValue, &_erase}}) {
        result = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (result != SQLITE_OK) {
            _reason = sqlite3_errmsg(_db);
            return Fail(result, "cannot prepare its statements");
        }
    }
    return Outcome::Open;
}

Outcome Attempt::Fail(int result, std::string_view what) {
    // Query and prepare leave SQLite's own message in _reason; opening leaves it on the connection.
    std::string detail = !_reason.empty() ? _reason : _db ? sqlite3_errmsg(_db) : sqlite3_errstr(result);
    return Fail(IsDamage(result) ? Outcome::Damaged : Outcome::Unavailable,
                fmt::format("{}: {}", what, detail));
}

Outcome Attempt::Fail(Outcome outcome, std::string reason) {
    Close();
    _reason = std::move(reason);
    return outcome;
}

void Attempt::Close() {
    for (sqlite3_stmt** statement : {&_get, &_set, &_erase}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(_db);
    _db = nullptr;
    _reason.clear();
}

// The value in column `column` of the row `statement` is on, when it is a 32-bit integer. The table's
// INTEGER column still takes text, blobs, reals and 64-bit integers: another program, or a damaged page,
// may have put them there. For such a value, `problem` says what it is, for the report.
std::optional<int> IntegerValue(const std::string& file, sqlite3_stmt* statement, int column,
                                std::string& problem) {
    const int type = sqlite3_column_type(statement, column);
    if (type == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(statement, column);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return static_cast<int>(value);
        problem = fmt::format(
            "in {} is {}, beyond a 32-bit integer; it reads as absent until the game writes "
            "it again",
            file, value);
        return std::nullopt;
    }
    const char* kind = type == SQLITE_TEXT    ? "text"
                       : type == SQLITE_BLOB  ? "a blob"
                       : type == SQLITE_FLOAT ? "a real number"
                                              : "no value";
    problem = fmt::format("in {} holds {}, not an integer; it reads as absent until the game writes it again",
                          file, kind);
    return std::nullopt;
}

// Reads every row of a save file that can be read but not written into a store in memory, so that the
// game goes on from the progress it holds. A file in write-ahead mode whose directory takes no new files
// is read as it is, when no log waits beside it. Returns nullptr when the file cannot be read either.
std::unique_ptr<MemoryStore> ReadIntoMemory(const std::string& file) {
    std::error_code ec;
    const bool logWaits = fs::exists(file + "-wal", ec);
    const std::string plain = "file:" + file;
    for (const std::string& uri : {plain, plain + "?immutable=1"}) {
        if (uri != plain && logWaits) break;
        sqlite3* db = nullptr;
        int result = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        sqlite3_stmt* select = nullptr;
        if (result == SQLITE_OK)
            result = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr);
        MemoryStore::Values values;
        std::vector<std::pair<std::string, std::string>> problems;
        while (result == SQLITE_OK || result == SQLITE_ROW) {
            result = sqlite3_step(select);
            if (result != SQLITE_ROW) break;
            std::string problem;
            if (const std::optional<int> value = IntegerValue(file, select, 1, problem))
                values.emplace(Text(select, 0), *value);
            else
                problems.emplace_back(Text(select, 0), std::move(problem));
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        if (result != SQLITE_DONE) continue;
        auto store = std::make_unique<MemoryStore>(std::move(values));
        for (const auto& [key, problem] : problems) store->ReportBadValue(key, problem);
        return store;
    }
    return nullptr;
}

// Moves a damaged save file, with its write-ahead log, log index and rollback journal if they are there, to
// <file>.corrupt-<UTC time> (with -2, -3... when that name is taken). Nothing is deleted or overwritten.
bool MoveAside(const std::string& file, std::string& aside, std::string& error) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);

    const std::string base = file + ".corrupt-" + stamp;
    aside = base;
    std::error_code ec;
    constexpr const char* Suffixes[] = {"", "-wal", "-shm", "-journal"};
    auto taken = [&](const std::string& name) {
        for (const char* suffix : Suffixes) {
            if (fs::exists(name + suffix, ec)) return true;
        }
        return false;
    };
    for (int n = 2; taken(aside); ++n) aside = base + "-" + std::to_string(n);

    for (const char* suffix : Suffixes) {
        const std::string from = file + suffix;
        if (*suffix && !fs::exists(from, ec)) continue;
        fs::rename(from, aside + suffix, ec);
        if (ec) {
            error = fmt::format("cannot rename {}: {}", from, ec.message());
            return false;
        }
    }
    return true;
}

std::unique_ptr<PersistentStore> Unsaved(std::string_view problem) {
    Log::Error("{}; the game runs without saving: settings and progress will not be kept", problem);
    return std::make_unique<MemoryStore>();
}

}  // namespace

std::unique_ptr<PersistentStore> SqliteStore::OpenSaveStore(const std::string& saveDir) {
    std::error_code error;
    fs::create_directories(saveDir, error);
    if (!error && !fs::is_directory(saveDir, error) && !error) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) return Unsaved(fmt::format("Cannot use save directory {}: {}", saveDir, error.message()));

    const std::string file = (fs::path(saveDir) / FileName).string();
    Attempt attempt(file);
    Outcome outcome = attempt.Run();
    if (outcome == Outcome::Damaged) {
        std::string aside;
        std::string moveError;
        if (!MoveAside(file, aside, moveError)) {
            return Unsaved(fmt::format("Save file {} is damaged ({}) and could not be moved aside ({})", file,
                                       attempt.Reason(), moveError));
        }
        Log::Error(
            "Save file {} is damaged ({}); it was kept as {} and the game starts from default settings "
            "and progress",
            file, attempt.Reason(), aside);
        outcome = attempt.Run();
    }
    if (outcome == Outcome::Unavailable && fs::is_regular_file(file, error)) {
        if (std::unique_ptr<MemoryStore> held = ReadIntoMemory(file)) {
            Log::Error(
                "Save file {} cannot be written ({}); the game goes on from what it holds, but progress "
                "will not be saved",
                file, attempt.Reason());
            return held;
        }
    }
    if (outcome != Outcome::Open)
        return Unsaved(fmt::format("Cannot use save file {}: {}", file, attempt.Reason()));

    const Attempt::Opened opened = attempt.Release();
    return std::unique_ptr<PersistentStore>(
        new SqliteStore(file, opened.db, opened.get, opened.set, opened.erase));
}

SqliteStore::SqliteStore(std::string file, sqlite3* db, sqlite3_stmt* get, sqlite3_stmt* set,
                         sqlite3_stmt* erase)
    : _file(std::move(file)), _db(db), _get(get), _set(set), _erase(erase) {}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(_get);
    sqlite3_finalize(_set);
    sqlite3_finalize(_erase);
    // The last connection to close folds the write-ahead log back into the file.
    sqlite3_close(_db);
}

std::optional<int> SqliteStore::Get(std::string_view key) {
    ResetOnExit reset(_get);
    int result = BindKey(_get, key);
    if (result == SQLITE_OK) result = sqlite3_step(_get);
    if (result == SQLITE_ROW) {
        _failing = false;
        return Checked(key);
    }
    if (result == SQLITE_DONE) {
        _failing = false;
    } else {
        Report(result, "read", key);
    }
    return std::nullopt;
}

std::optional<int> SqliteStore::Checked(std::string_view key) {
    std::string problem;
    const std::optional<int> value = IntegerValue(_file, _get, 0, problem);
    if (!value) ReportBadValue(key, problem);
    return value;
}

void SqliteStore::Set(std::string_view key, int value) {
    sqlite3_bind_int(_set, 2, value);
    if (Write(_set, key, "write")) NotifyWrite(key, value);
}

void SqliteStore::Erase(std::string_view key) {
    if (Write(_erase, key, "erase")) NotifyWrite(key, std::nullopt);
}

bool SqliteStore::Write(sqlite3_stmt* statement, std::string_view key, const char* what) {
    // Outside an explicit transaction each statement commits on its own: when step returns DONE the
    // write is in the log.
    ResetOnExit reset(statement);
    int result = BindKey(statement, key);
    if (result == SQLITE_OK) result = sqlite3_step(statement);
    if (result != SQLITE_DONE) {
        Report(result, what, key);
        return false;
    }
    _failing = false;
    return true;
}

void SqliteStore::Report(int result, const char* what, std::string_view key) {
    if (_failing) return;
    _failing = true;
    Log::Error("Save file {}: cannot {} \"{}\" ({}: {}); settings and progress may not be kept", _file, what,
               key, sqlite3_errstr(result), sqlite3_errmsg(_db));
}

}  // namespace holdout
