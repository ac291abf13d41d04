/*
 * Starts the local service server as a child process, learns its address from the first line it
 * prints into a pipe, and kills it when the object goes. A start that fails leaves the origin
 * empty, so a test has to look at it first. The child keeps its request log in a randomly named
 * file in the temporary folder; RequestLog reads that file anew at each call, and the destructor
 * removes it.
 */
#include "tests/support/DevServerProcess.h"

#include "platform/net/CurlGlobal.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <vector>

extern char** environ;

namespace {

// Longest wait for the server's first line, in milliseconds.
constexpr int kStartLimitMilliseconds = 5000;

} // namespace

DevServerProcess::DevServerProcess(const std::string& fault, const std::filesystem::path& dataFolder,
                                   const std::vector<std::string>& extraArgs)
{
    // The test talks to the server next: the network library starts on this thread, as the game's
    // engine starts it, not on whichever worker makes the first transfer.
    CurlGlobal::Start();
    m_log = std::filesystem::temp_directory_path() / ("tiltrider-devserver-" + std::to_string(std::random_device{}()) + ".log");
    int out[2];
    if (pipe(out) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The server ends with this process, also when a test crashes or is killed.
    std::vector<std::string> args = {TILTRIDER_DEVSERVER, "--port",  "0", "--fault", fault, "--log", m_log.string(), "--parent",
                                     std::to_string(getpid())};
    if (!dataFolder.empty()) {
        args.push_back("--data");
        args.push_back(dataFolder.string());
    }
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // argv points into the strings of args, so args must not change from here until the spawn is
    // done.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy of the write end closed, a child that dies early gives end of file, and the
    // read loop stops instead of waiting out its limit.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return;
    }
    m_pid = pid;
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&p, 1, kStartLimitMilliseconds) > 0) {
        char buffer[256];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        line.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    const std::string prefix = "listening on ";
    if (line.starts_with(prefix))
        m_origin = line.substr(prefix.size(), line.find('\n') - prefix.size());
}

DevServerProcess::~DevServerProcess()
{
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        // Reaps the killed child, which would otherwise stay a zombie until the test program ends.
        waitpid(m_pid, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove(m_log, ec);
}

std::string DevServerProcess::RequestLog() const
{
    std::ifstream in(m_log);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string DevServerProcess::DownOrigin()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    socklen_t length = sizeof address;
    // The address still has port 0, so the system picks a free one and getsockname reads it back.
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    const int port = ntohs(address.sin_port);
    close(s);
    return "http://127.0.0.1:" + std::to_string(port);
}
