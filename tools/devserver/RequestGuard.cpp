/*
 * Decides from a request's headers alone whether it may be routed. Admit checks the host, then the
 * origin, then the body headers, and the first check that fails picks the status; Unhandled lets
 * the server carry on. No state is kept between requests.
 */
#include "RequestGuard.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

std::string Lower(std::string text)
{
    // tolower is undefined for negative values, so each char passes through unsigned char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

httplib::Server::HandlerResponse Refused(httplib::Response& response, int status, const std::string& why)
{
    response.status = status;
    // The refused body stays unread, so the connection cannot carry another request after it.
    response.set_header("Connection", "close");
    response.set_content(why + "\n", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
}

bool ChangesState(const std::string& method)
{
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
}

} // namespace

bool RequestGuard::IsOwnHost(const std::string& hostAndPort) const
{
    // The port is part of the comparison: with port 8080, "LOCALHOST:8080" matches but a bare
    // "localhost" does not.
    const std::string port = ":" + std::to_string(m_port.load());
    const std::string host = Lower(hostAndPort);
    return host == "127.0.0.1" + port || host == "localhost" + port;
}

httplib::Server::HandlerResponse RequestGuard::Admit(const httplib::Request& request, httplib::Response& response) const
{
    if (!IsOwnHost(request.get_header_value("Host")))
        return Refused(response, 421, "this server answers only requests addressed to 127.0.0.1:" +
                                          std::to_string(m_port.load()));
    if (ChangesState(request.method) && request.has_header("Origin")) {
        const std::string origin = Lower(request.get_header_value("Origin"));
        const std::string scheme = "http://";
        if (!origin.starts_with(scheme) || !IsOwnHost(origin.substr(scheme.size())))
            return Refused(response, 403, "requests from another site's pages are refused");
    }
    if (request.has_header("Transfer-Encoding") && Lower(request.get_header_value("Transfer-Encoding")) != "identity")
        return Refused(response, 411, "a request body must give its length (Content-Length)");
    if (request.has_header("Content-Encoding") && Lower(request.get_header_value("Content-Encoding")) != "identity")
        return Refused(response, 415, "compressed request bodies are not taken");
    if (request.has_header("Content-Length")) {
        const std::string length = request.get_header_value("Content-Length");
        // The largest 19-digit number still fits in 64 unsigned bits, so stoull below cannot throw
        // on overflow, nor on an empty or signed value.
        const bool digits = !length.empty() && length.size() <= 19 &&
                            std::all_of(length.begin(), length.end(), [](unsigned char c) { return std::isdigit(c); });
        if (!digits)
            return Refused(response, 400, "Content-Length must be a whole number");
        if (std::stoull(length) > m_maxBodyBytes)
            return Refused(response, 413, "a request body is at most " + std::to_string(m_maxBodyBytes) + " bytes");
    }
    return httplib::Server::HandlerResponse::Unhandled;
}
