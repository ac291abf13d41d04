/*
 * Answers ad requests by pointing the client to picture files in the creatives folder, which a
 * second route then serves. A request is checked for form first, then against the configured
 * fault, and only then matched to a format. Interstitials alternate between two pictures through a
 * counter that the handler threads share under a lock; the other formats depend on the request and
 * the folder alone. Register hands the server callbacks that hold this object, so it has to live
 * as long as the server is answering.
 */
#include "AdServer.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <mutex>

namespace {

constexpr std::size_t kMaxUnitLength = 100;
// Must match the number of rewarded_N.png files that adgen draws, since Answer names them without
// looking in the folder.
constexpr int kRewardedFrames = 4;
constexpr double kRewardedFrameSeconds = 0.25;
const char* const kCreativePath = "/ads/creatives/";

// Unit names are only compared with the fault's unit and never become part of a file path, so "/"
// and "." are allowed here.
bool IsUnitName(const std::string& unit)
{
    return !unit.empty() && unit.size() <= kMaxUnitLength && std::all_of(unit.begin(), unit.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == '/';
    });
}

// "320x50" with both sides 1..4096, else empty.
bool IsSize(const std::string& size)
{
    // Refuses a missing side, as in "x50" or "320x". Nine characters are just enough for
    // "4096x4096".
    const std::size_t x = size.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= size.size() || size.size() > 9)
        return false;
    // Only digits and a single "x" get through, so "1x2x3" fails and the text can go straight into
    // a file name.
    return std::all_of(size.begin(), size.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == 'x'; }) &&
           size.find('x', x + 1) == std::string::npos;
}

// Nothing is escaped here: callers pass a format they have already matched and names made of fixed
// text, digits and "x". A frame time of 0.25 is written as 0.250000.
std::string Json(const std::string& format, const std::vector<std::string>& names, double frameSeconds)
{
    std::string out = "{\"format\":\"" + format + "\",\"creatives\":[";
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i ? ",\"" : "\"") + std::string(kCreativePath) + names[i] + "\"";
    return out + "],\"frameSeconds\":" + std::to_string(frameSeconds) + "}";
}

} // namespace

std::optional<AdServer::Fault> AdServer::ParseFault(const std::string& name)
{
    const std::size_t colon = name.find(':');
    // Without a colon the whole name is the kind. "ad-fail:menu" splits into "ad-fail" and "menu",
    // while "ad-fail:" is refused because an empty unit would mean every unit.
    const std::string kind = name.substr(0, colon);
    const std::string unit = colon == std::string::npos ? std::string() : name.substr(colon + 1);
    if (colon != std::string::npos && !IsUnitName(unit))
        return std::nullopt;
    if (kind == "ad-nofill")
        return Fault{Fault::Kind::NoFill, unit};
    if (kind == "ad-fail")
        return Fault{Fault::Kind::Fail, unit};
    return std::nullopt;
}

bool AdServer::Faulted(const std::string& unit) const
{
    return m_fault.kind != Fault::Kind::None && (m_fault.unit.empty() || m_fault.unit == unit);
}

void AdServer::Register(httplib::Server& server)
{
    server.Get("/ads/request", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(request, response);
    });
    // The pattern admits no slash and no dot except the one in ".png", so a request cannot name a
    // file outside the folder.
    server.Get(R"(/ads/creatives/([a-z0-9_]+\.png))", [this](const httplib::Request& request, httplib::Response& response) {
        std::ifstream in(m_creatives / std::string(request.matches[1]), std::ios::binary);
        std::ostringstream read;
        if (in)
            read << in.rdbuf();
        const std::string body = read.str();
        // A file that is missing and one that is empty both end up here.
        if (body.empty()) {
            response.status = 404;
            response.set_content("Not Found", "text/plain");
            return;
        }
        response.set_content(body, "image/png");
    });
}

void AdServer::Answer(const httplib::Request& request, httplib::Response& response)
{
    const std::string unit = request.get_param_value("unit");
    const std::string format = request.get_param_value("format");
    const std::string size = request.get_param_value("size");
    if (!IsUnitName(unit) || (!size.empty() && !IsSize(size))) {
        response.status = 400;
        response.set_content("bad ad request\n", "text/plain");
        return;
    }
    // The fault is tested before the format, so a faulted unit gets the fault's answer even for an
    // unknown format.
    if (Faulted(unit)) {
        if (m_fault.kind == Fault::Kind::Fail) {
            response.status = 500;
            response.set_content("Internal error\n", "text/plain");
        } else {
            response.status = 204;
        }
        return;
    }
    if (format == "interstitial") {
        // Requests are handled on several threads, and the counter must move by one for each
        // interstitial to keep the turns even.
        std::lock_guard lock(m_lock);
        const int turn = m_served++ % 2;
        response.set_content(Json(format, {turn == 0 ? "interstitial_1.png" : "interstitial_2.png"}, 0.0), "application/json");
    } else if (format == "app_open") {
        response.set_content(Json(format, {"app_open.png"}, 0.0), "application/json");
    } else if (format == "rewarded") {
        std::vector<std::string> frames;
        for (int i = 0; i < kRewardedFrames; ++i)
            frames.push_back("rewarded_" + std::to_string(i) + ".png");
        response.set_content(Json(format, frames, kRewardedFrameSeconds), "application/json");
    } else if (format == "banner") {
        const std::string name = "banner_" + size + ".png";
        std::error_code ec;
        // A size without a picture counts as no fill: "320x50" finds banner_320x50.png, while
        // "728x90" gives 204 unless such a file is added.
        if (size.empty() || !std::filesystem::is_regular_file(m_creatives / name, ec)) {
            response.status = 204;
            return;
        }
        response.set_content(Json(format, {name}, 0.0), "application/json");
    } else {
        response.status = 400;
        response.set_content("unknown ad format\n", "text/plain");
    }
}
