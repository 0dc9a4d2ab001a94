#pragma once
// A small ODBC client over unixODBC: data sources, connections, statements with bound parameters,
// results read column by column. Nothing here knows which driver stands behind a data source, so
// only plain SQL goes through it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace odbc {

// The attribute value of a data source ("Driver", "Database", ...) as the user's and the system's
// odbc.ini give it, or an empty text when the source or the attribute is not there.
std::string DataSourceAttribute(const std::string& dsn, const std::string& key);
// Adds a user data source with the driver and attributes given ({key, value} pairs). Returns false
// when the installer refuses (no writable odbc.ini).
bool AddUserDataSource(const std::string& dsn, const std::string& driver,
                       const std::vector<std::pair<std::string, std::string>>& attributes);

class Statement;

class Connection {
public:
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Connects by a connection text ("DSN=..."); nullptr and the driver's message on failure.
    static std::unique_ptr<Connection> Open(const std::string& connectionText, std::string* error);
    // Runs a statement without parameters or result.
    bool Execute(const std::string& sql);
    bool TableExists(const std::string& table);
    // Off: statements build one transaction until Commit (bulk loads); on: each stands alone.
    bool SetAutoCommit(bool on);
    bool Commit();
    std::unique_ptr<Statement> Prepare(const std::string& sql);
    // The driver's last diagnostic on this connection.
    const std::string& LastError() const { return lastError_; }

private:
    Connection() = default;
    friend class Statement;
    void* env_ = nullptr;
    void* dbc_ = nullptr;
    std::string lastError_;
};

// A prepared statement: bind the parameters (1-based), run it, then step through the rows.
// Parameters keep their values between runs, so a statement prepared once serves a whole loop.
class Statement {
public:
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void BindInt(int position, int32_t value);
    void BindDouble(int position, double value);
    void BindText(int position, const std::string& value);
    bool Run();
    // Result columns bound to the caller's variables, filled by each Fetch: much cheaper than
    // asking for each column of each row. A NULL is fetched as 0, NaN (SQLite keeps a NaN as NULL)
    // or an empty text.
    void BindResult(int position, int32_t* value);
    void BindResult(int position, double* value);
    void BindResult(int position, char* text, int size);
    // Moves to the next row of the result; false at the end or on an error, which Failed tells apart.
    bool Fetch();
    bool Failed() const { return failed_; }
    int32_t ColumnInt(int position);
    double ColumnDouble(int position);

private:
    friend class Connection;
    Statement(Connection& owner, void* stmt)
        : owner_(owner)
        , stmt_(stmt)
    {
    }
    struct Parameter {
        int type = 0;
        int32_t intValue = 0;
        double doubleValue = 0;
        std::string text;
        long length = 0;
    };
    // A bound result column and the length the driver gives it (negative for a NULL).
    struct Result {
        int type = 0;
        void* value = nullptr;
        int size = 0;
        long length = 0;
    };
    void BindResultAs(int position, int type, void* value, int size);
    Parameter& ParameterAt(int position);
    Connection& owner_;
    void* stmt_;
    bool failed_ = false;
    std::vector<std::unique_ptr<Parameter>> parameters_;
    std::vector<std::unique_ptr<Result>> results_;
};

}  // namespace odbc
