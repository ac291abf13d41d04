/*
 * Each object owns one compiled statement, from the prepare in its constructor to the finalize in
 * its destructor, and copying is deleted because two owners would finalize the same handle. The
 * binders return the object so that calls can be chained, and they come before the first Step.
 * Columns are read after a Step that returned true. Parameter indexes start at 1, column indexes
 * at 0.
 */
#pragma once
// A prepared SQLite statement with bound parameters, as the server's stores use it: the request's
// values are bound, never made part of the SQL.

#include <sqlite3.h>

#include <cstddef>
#include <string>

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Text(int index, const std::string& value)
    {
        // SQLITE_TRANSIENT makes SQLite copy the characters during the call, so a temporary string
        // can be passed.
        sqlite3_bind_text(m_stmt, index, value.c_str(), -1, SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Int(int index, long long value)
    {
        sqlite3_bind_int64(m_stmt, index, value);
        return *this;
    }
    Statement& Real(int index, double value)
    {
        sqlite3_bind_double(m_stmt, index, value);
        return *this;
    }
    Statement& Blob(int index, const std::string& value)
    {
        // The explicit length keeps zero bytes inside the value.
        sqlite3_bind_blob(m_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Null(int index)
    {
        sqlite3_bind_null(m_stmt, index);
        return *this;
    }

    // True while a row is there to read.
    bool Step() { return sqlite3_step(m_stmt) == SQLITE_ROW; }
    bool IsNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
    std::string ColumnText(int column) const
    {
        const unsigned char* text = sqlite3_column_text(m_stmt, column);
        // A NULL column reads as an empty string here; IsNull tells the two apart.
        return text ? reinterpret_cast<const char*>(text) : "";
    }
    long long ColumnInt(int column) const { return sqlite3_column_int64(m_stmt, column); }
    double ColumnReal(int column) const { return sqlite3_column_double(m_stmt, column); }
    std::string ColumnBlob(int column) const
    {
        const void* bytes = sqlite3_column_blob(m_stmt, column);
        return bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)))
                     : std::string();
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};
