#pragma once
// Reading an SQLite file through SQLite's own interface: the values as SQLite holds them (a double
// is the double stored, not a text made of it) and rows stepped one by one.
#include <cstdint>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace sqlite {

class Statement;

class Database {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file (never creates one); waits up to busyMilliseconds for a writer. nullptr and
    // SQLite's message on failure.
    static std::unique_ptr<Database> OpenExisting(const std::string& path, int busyMilliseconds,
                                                  std::string* error);
    std::unique_ptr<Statement> Prepare(const std::string& sql);
    // Runs a statement that gives no rows; false on failure, with the reason in LastError.
    bool Execute(const std::string& sql);
    std::string LastError() const;
    // The last failure was another connection holding the file for longer than the busy time.
    bool Busy() const;

private:
    Database() = default;
    sqlite3* db_ = nullptr;
};

// A prepared statement: bind the parameters (1-based), then Step through the rows; Run starts it
// again with the parameters bound since. Columns are 0-based, as SQLite counts them.
class Statement {
public:
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void BindInt(int position, int32_t value);
    void Run();
    // Moves to the next row; false at the end or on an error, which Failed tells apart.
    bool Step();
    // The last Step ended on an error rather than at the end of the rows.
    bool Failed() const;
    int32_t ColumnInt(int column);
    double ColumnDouble(int column);
    // True when the column holds an integer or a real; a NULL (SQLite keeps a NaN so), a text or a
    // blob is read by ColumnDouble as 0.
    bool ColumnIsNumber(int column);
    std::string ColumnText(int column);

private:
    friend class Database;
    explicit Statement(sqlite3_stmt* stmt)
        : stmt_(stmt)
    {
    }
    sqlite3_stmt* stmt_;
    int lastStep_ = 0;
};

}  // namespace sqlite
