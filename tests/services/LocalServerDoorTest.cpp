// The local service server's door, over real sockets: it answers only requests addressed to its
// own loopback address, refuses state-changing requests from another site's pages, renames an
// account only for one of its sessions, takes no body that does not give its length, and keeps
// answering while idle connections crowd it.

#include "platform/net/HttpClient.h"
#include "tests/support/DevServerProcess.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

int PortOf(const std::string& origin)
{
    return std::stoi(origin.substr(origin.rfind(':') + 1));
}

// A connection to the server on loopback; closed when it goes.
class Connection {
public:
    explicit Connection(int port)
    {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        m_connected = connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // A refusal the server gives without waiting for the rest comes well within this.
        const timeval limit{3, 0};
        setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    }
    ~Connection() { close(m_socket); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool connected() const { return m_connected; }
    // Sends `request` as it stands and returns the status of the answer, 0 when none came.
    int Exchange(const std::string& request)
    {
        if (send(m_socket, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
            return 0;
        std::string answer;
        char buffer[4096];
        while (answer.find("\r\n") == std::string::npos) {
            const ssize_t n = recv(m_socket, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            answer.append(buffer, static_cast<std::size_t>(n));
        }
        return answer.starts_with("HTTP/1.1 ") && answer.size() >= 12 ? std::stoi(answer.substr(9, 3)) : 0;
    }

private:
    int m_socket = -1;
    bool m_connected = false;
};

std::string Request(const std::string& method, const std::string& path, const std::vector<std::string>& headers,
                    const std::string& body = {})
{
    std::string text = method + " " + path + " HTTP/1.1\r\n";
    for (const std::string& header : headers)
        text += header + "\r\n";
    if (!body.empty())
        text += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    return text + "Connection: close\r\n\r\n" + body;
}

// The server's answer to a sign-in.
std::string SignIn(const std::string& origin, const std::string& form, const std::vector<std::string>& headers = {})
{
    return HttpClient::Post(origin + "/games/signin", form, "application/x-www-form-urlencoded", headers, 5.0).body;
}

std::string Member(const std::string& json, const std::string& key)
{
    const std::size_t at = json.find("\"" + key + "\":\"");
    if (at == std::string::npos)
        return {};
    const std::size_t from = at + key.size() + 4;
    return json.substr(from, json.find('"', from) - from);
}

} // namespace

TEST(LocalServerDoor, AnswersOnlyItsOwnAddressAndRefusesOtherSitesPages)
{
    DevServerProcess server;
    ASSERT_FALSE(server.origin().empty());
    const int port = PortOf(server.origin());
    const std::string own = "127.0.0.1:" + std::to_string(port);
    // Had a refused sign-in gone through, it would have made this account.
    const std::string forged = "player=forged&name=Forged";
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    const Case cases[] = {
        {"its own address", Request("GET", "/probe", {"Host: " + own}), 200},
        {"its own name", Request("GET", "/probe", {"Host: localhost:" + std::to_string(port)}), 200},
        {"a name rebound to loopback", Request("GET", "/games/accounts", {"Host: rebound.example:" + std::to_string(port)}), 421},
        {"another port", Request("GET", "/probe", {"Host: 127.0.0.1:" + std::to_string(port + 1)}), 421},
        {"no Host at all", Request("GET", "/probe", {}), 421},
        {"another site's form", Request("POST", "/games/signin", {"Host: " + own, "Origin: http://forms.example"}, forged), 403},
        {"a page with no origin of its own", Request("POST", "/games/signin", {"Host: " + own, "Origin: null"}, forged), 403},
        {"its own page", Request("POST", "/games/signin", {"Host: " + own, "Origin: http://" + own}, "player=rider_7&name=Seven"), 200},
        {"another site's page reading", Request("GET", "/probe", {"Host: " + own, "Origin: http://forms.example"}), 200},
        {"a compressed body", Request("POST", "/collect/firebase", {"Host: " + own, "Content-Encoding: gzip"}, "{}"), 415},
    };
    for (const Case& c : cases) {
        Connection connection(port);
        ASSERT_TRUE(connection.connected());
        EXPECT_EQ(connection.Exchange(c.request), c.status) << c.what;
    }
    const std::string accounts = HttpClient::Get(server.origin() + "/games/accounts", {}, 5.0).body;
    EXPECT_EQ(accounts.find("forged"), std::string::npos) << accounts;
    EXPECT_NE(accounts.find(R"({"id":"rider_7","name":"Seven"})"), std::string::npos) << accounts;
}

TEST(LocalServerDoor, AnAccountIsRenamedOnlyByOneOfItsSessions)
{
    DevServerProcess server;
    ASSERT_FALSE(server.origin().empty());
    EXPECT_EQ(Member(SignIn(server.origin(), "player=player_1&name=Someone%20Else"), "displayName"), "Rider");
    const std::string token = Member(SignIn(server.origin(), "player=player_1&name=Rider"), "token");
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(Member(SignIn(server.origin(), "player=player_1&name=Zed", {"Authorization: Bearer " + token}), "displayName"),
              "Zed");
    // Another account's session renames nothing here.
    const std::string other = Member(SignIn(server.origin(), "player=player_2&name=Second%20Rider"), "token");
    EXPECT_EQ(Member(SignIn(server.origin(), "player=player_1&name=Taken", {"Authorization: Bearer " + other}), "displayName"),
              "Zed");
    // A new account takes the name it signs in with.
    EXPECT_EQ(Member(SignIn(server.origin(), "player=rider_9&name=Nine"), "displayName"), "Nine");
}

TEST(LocalServerDoor, ABodyItWouldBufferOrReadThroughIsRefusedBeforeItIsRead)
{
    DevServerProcess server;
    ASSERT_FALSE(server.origin().empty());
    const int port = PortOf(server.origin());
    Connection connection(port);
    ASSERT_TRUE(connection.connected());
    // The headers alone: the answer comes without the server waiting for (or keeping) a chunk.
    EXPECT_EQ(connection.Exchange("POST /collect/firebase HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                  "\r\nTransfer-Encoding: chunked\r\nContent-Type: text/plain\r\n\r\n"),
              411);
    // A body over the size limit that gives its length is refused as well.
    Connection large(port);
    EXPECT_EQ(large.Exchange("POST /collect/firebase HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                             "\r\nContent-Length: 67108864\r\nContent-Type: text/plain\r\n\r\n"),
              413);
}

TEST(LocalServerDoor, IdleConnectionsDoNotStopItAnsweringOthers)
{
    DevServerProcess server;
    ASSERT_FALSE(server.origin().empty());
    const int port = PortOf(server.origin());
    // Two hundred clients connect and send nothing.
    std::vector<std::unique_ptr<Connection>> idle;
    for (int i = 0; i < 200; ++i)
        idle.push_back(std::make_unique<Connection>(port));
    for (int i = 0; i < 3; ++i) {
        const HttpClient::Response probe = HttpClient::Get(server.origin() + "/probe", {}, 3.0);
        EXPECT_TRUE(probe.ok()) << probe.error;
    }
}
