/*
 * CommonData is the root, and everything directly in it is optional, so a default object is wholly
 * empty. Readers go down one optional at a time: the menu ad's landscape link needs MenuAd, then
 * QuorvelAd, then Landscape_Link to be present. The JsonFields specialisations below pair each
 * document key with its member.
 */
#pragma once
// The cross-promotion settings: the menu house ad, the exit web page, the more-games slider and the
// video house ad. Same document format as BaseData; the values come from the build settings.

#include "platform/serialization/JsonUtility.h"

#include <optional>
#include <string>
#include <vector>

struct Quorvel {
    std::optional<std::string> Landscape_Link;
    std::optional<std::string> Portrait_Link;
    std::optional<std::string> PackageName;
};

// The list and the ad are independent, so a present MenuAd guarantees neither of them.
struct MenuAd {
    std::optional<std::vector<std::string>> excludeMenuAds;
    std::optional<Quorvel> QuorvelAd;
};

struct ExitPage {
    std::optional<std::string> Landscape_Link;
    std::optional<std::string> Portrait_Link;
};

// The switch and the version are plain values, false and 0 until set. Unlike the optional members,
// they cannot tell a missing value from one given as false or 0.
struct MiniMoreGames {
    bool isEnabled = false;
    std::optional<std::string> folderLocation;
    std::optional<std::vector<std::string>> miniGamesPkg;
    int version = 0;
};

struct GifAd {
    std::optional<std::string> gameGifLink;
    std::optional<std::string> gamePackage;
    std::optional<std::string> gameName;
};

// As in BaseData, the leading :: keeps a type apart from the member of the same name.
struct CommonData {
    std::optional<::MenuAd> MenuAd;
    std::optional<::ExitPage> ExitPage;
    // BaseData has a member of the same name; the two are stored separately and neither updates
    // the other.
    std::optional<std::string> MoreGames;
    std::optional<::MiniMoreGames> MiniMoreGames;
    std::optional<::GifAd> GifAd;
};

template <>
struct JsonFields<Quorvel> {
    static constexpr auto list = std::make_tuple(JsonField{"Landscape_Link", &Quorvel::Landscape_Link},
                                                 JsonField{"Portrait_Link", &Quorvel::Portrait_Link},
                                                 JsonField{"PackageName", &Quorvel::PackageName});
};
template <>
struct JsonFields<MenuAd> {
    static constexpr auto list = std::make_tuple(JsonField{"excludeMenuAds", &MenuAd::excludeMenuAds},
                                                 JsonField{"QuorvelAd", &MenuAd::QuorvelAd});
};
template <>
struct JsonFields<ExitPage> {
    static constexpr auto list = std::make_tuple(JsonField{"Landscape_Link", &ExitPage::Landscape_Link},
                                                 JsonField{"Portrait_Link", &ExitPage::Portrait_Link});
};
template <>
struct JsonFields<MiniMoreGames> {
    static constexpr auto list = std::make_tuple(
        JsonField{"isEnabled", &MiniMoreGames::isEnabled}, JsonField{"folderLocation", &MiniMoreGames::folderLocation},
        JsonField{"miniGamesPkg", &MiniMoreGames::miniGamesPkg}, JsonField{"version", &MiniMoreGames::version});
};
template <>
struct JsonFields<GifAd> {
    static constexpr auto list = std::make_tuple(JsonField{"gameGifLink", &GifAd::gameGifLink},
                                                 JsonField{"gamePackage", &GifAd::gamePackage},
                                                 JsonField{"gameName", &GifAd::gameName});
};
template <>
struct JsonFields<CommonData> {
    // Only the outer keys are listed here; the keys inside each block come from that block's own
    // specialisation above.
    static constexpr auto list = std::make_tuple(
        JsonField{"MenuAd", &CommonData::MenuAd}, JsonField{"ExitPage", &CommonData::ExitPage},
        JsonField{"MoreGames", &CommonData::MoreGames}, JsonField{"MiniMoreGames", &CommonData::MiniMoreGames},
        JsonField{"GifAd", &CommonData::GifAd});
};
