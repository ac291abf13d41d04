#pragma once
// The ad SDK's side of the ad network: one ad request to the network's server and the download of
// the creative it names, both blocking, for the SDK's fetch thread only.
// Whatever the server answers is treated as hostile: the answer and every picture are read up to
// a size limit, a creative must come from the server's own origin under a plain file name, and a
// picture's header must give a size within limits before its pixels are decoded. A creative that
// fails any of this is dropped with a log line, and the ad is drawn as the SDK's generated card.

#include "platform/sdk/MobileAds.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace MobileAdsNetwork {

struct Limits {
    long long maxAnswerBytes = 16 * 1024;           // the ad request's answer
    long long maxPictureBytes = 2LL * 1024 * 1024;  // one picture file
    int maxPictureSide = 2048;                      // width and height, in pixels
    int maxFrames = 16;                             // pictures of one creative
    int maxKeptFiles = 32;                          // creatives kept in the folder; the oldest go first
    // Each exchange. Short, as the analytics uploads' are: a request still under way when the game
    // quits holds its exit back this long at most.
    double timeoutSeconds = 5.0;
};

// What one ad request brought.
struct Answer {
    enum class Kind { Filled, NoFill, Failed };
    Kind kind = Kind::Failed;
    std::string error;       // why it failed, for the load error and the log
    AdCreative creative;     // empty pictures: the generated card
};

// Asks the server at serverUrl for an ad of the unit; format is "interstitial", "rewarded",
// "app_open" or "banner" (with the banner's size). The creative's pictures are written to
// `folder` (created when missing) under their own names; beyond limits.maxKeptFiles the oldest
// files of the folder are removed, so a server naming ever new files cannot fill the disk.
Answer Request(const std::string& serverUrl, const std::string& adUnitId, std::string_view format,
               std::optional<AdSize> size, const std::string& folder, const Limits& limits = {});

// Empty when the bytes are an acceptable PNG or JPEG picture within the limits; otherwise why not.
std::string CheckPicture(std::span<const std::uint8_t> bytes, const Limits& limits = {});

// The address of a creative the server named: only a path on the server's own origin whose last
// part is a plain file name ending in .png or .jpg; empty otherwise.
std::string CreativeUrl(const std::string& serverUrl, const std::string& path);

} // namespace MobileAdsNetwork
