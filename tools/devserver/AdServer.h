#pragma once
// The ad network of the local service server: answers the ad SDK's ad requests with creatives
// drawn at build time, and can be told to find no ad or to fail, for one ad unit or for all.
//
//   GET /ads/request?unit=UNIT&format=FORMAT[&size=WxH]
//       -> 200 {"format":F,"creatives":["/ads/creatives/NAME.png", ...],"frameSeconds":S}
//          (a rewarded video has several frames, shown frameSeconds apart; a banner's creative
//          has the banner's size); 204 when no ad fills the request (also for a banner size
//          without a creative); 500 when the unit is told to fail; 400 for a malformed request
//   GET /ads/creatives/NAME.png  -> the picture
//
// Faults (--fault): "ad-nofill" or "ad-fail" for every ad unit, "ad-nofill:UNIT" or
// "ad-fail:UNIT" for one. The server-wide faults (status500, garbage, slow, reset) reach ad
// requests as they reach everything else.

#include <httplib.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

class AdServer {
public:
    struct Fault {
        enum class Kind { None, NoFill, Fail };
        Kind kind = Kind::None;
        std::string unit;  // empty: every ad unit
    };
    // One of the ad faults above, or nothing when the name is not one of them.
    static std::optional<Fault> ParseFault(const std::string& name);

    AdServer(Fault fault, std::filesystem::path creatives) : m_fault(std::move(fault)), m_creatives(std::move(creatives)) {}
    void Register(httplib::Server& server);

private:
    void Answer(const httplib::Request& request, httplib::Response& response);
    bool Faulted(const std::string& unit) const;

    Fault m_fault;
    std::filesystem::path m_creatives;
    std::mutex m_lock;
    int m_served = 0;  // interstitials served so far, to take turns between campaigns
};
