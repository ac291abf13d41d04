#pragma once
// The local service server as a child process for one test: started on a free loopback port with
// a fault and its own data folder, stopped (killed) when the object goes.

#include <filesystem>
#include <string>

class DevServerProcess {
public:
    // Starts the server; origin() is empty when it did not come up. A media folder replaces the
    // house-ad pictures drawn at build time.
    explicit DevServerProcess(const std::string& fault = "none", const std::filesystem::path& dataFolder = {},
                              const std::filesystem::path& mediaFolder = {});
    ~DevServerProcess();
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;

    // "http://127.0.0.1:PORT"
    const std::string& origin() const { return m_origin; }
    // The request log, one "METHOD PATH STATUS" a line.
    std::string RequestLog() const;

    // An origin where nothing listens (a port just released), for the "down" case.
    static std::string DownOrigin();

private:
    int m_pid = -1;
    std::string m_origin;
    std::filesystem::path m_log;
};
