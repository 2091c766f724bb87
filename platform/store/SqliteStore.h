#pragma once

// The save store: settings and progress in SQLite, in <save dir>/prefs.sqlite3, table
// prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL).
//
// Every Set and Erase is a transaction of its own, committed before it returns. The journal is a
// write-ahead log with synchronous=NORMAL: once a commit returns, its pages are in the log file (in the
// operating system's hands), so a game that is killed or crashes never loses a write that returned. A power
// cut or a crash of the whole device can take back the last commits since the log was last synced, never
// the file's consistency. A disk flush on every write (synchronous=FULL) would cover that too, but makes a
// write over a hundred times slower, for settings and a level number that the next play writes again.
//
// OpenSaveStore never fails the game: a save file that is not a database of ours is kept under a new name
// (prefs.sqlite3.corrupt-<UTC time>) and the game starts from default settings and progress; a save
// directory that cannot be used gives a MemoryStore. Both are reported in the log as errors.

#include <memory>
#include <string>

#include "platform/store/PersistentStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace holdout {

class SqliteStore final : public PersistentStore {
public:
    static constexpr const char* FileName = "prefs.sqlite3";

    // Opens (or creates) the save file in `saveDir`, creating the directory if needed. Returns a
    // SqliteStore, or a MemoryStore when the directory or the file cannot be used.
    static std::unique_ptr<PersistentStore> OpenSaveStore(const std::string& saveDir);

    ~SqliteStore() override;

    std::optional<int> Get(std::string_view key) override;
    void Set(std::string_view key, int value) override;
    void Erase(std::string_view key) override;

    const std::string& File() const { return _file; }

private:
    // Takes over an open, checked database and its prepared statements.
    SqliteStore(std::string file, sqlite3* db, sqlite3_stmt* get, sqlite3_stmt* set, sqlite3_stmt* erase);

    // The value of the row that _get has just stepped to, or nothing (reported) when it is not a 32-bit
    // integer.
    std::optional<int> Checked(std::string_view key);
    // Runs a prepared write with `key` bound; reports a failure. Returns whether it was committed.
    bool Write(sqlite3_stmt* statement, std::string_view key, const char* what);
    void Report(int result, const char* what, std::string_view key);

    std::string _file;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _erase = nullptr;
    // Set while operations fail, so that a failing disk gives one report, not one per write.
    bool _failing = false;
};

}  // namespace holdout
