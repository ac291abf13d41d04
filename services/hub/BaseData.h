/*
 * Plain structs hold the settings, and a JsonFields specialisation for each struct pairs document
 * keys with member pointers. BaseData is the root and contains the other structs, some directly
 * and some as optionals. An optional member has an absent state that differs from an empty text or
 * list, so code must test it before reading. A new setting needs both a member and an entry in the
 * matching list, as the list is what names it to the JSON mapping.
 */
#pragma once
// The advertising and prompt settings of the configuration document, with the document's member
// names, order and initial values, and the enumerations of ad sources and their scheduling.

#include "platform/serialization/JsonUtility.h"

#include <optional>
#include <string>
#include <vector>

// Ad sources (0..7) and the scheduling states (8..10) of the interstitial and rewarded slots.
enum class ADS { QUORVEL = 0, UNITY = 1, ADMOB = 2, VUNGLE = 3, IRONSOURCE = 4, FACEBOOK = 5, APPLOVIN = 6, MOPUB = 7,
                 NONE = 8, LOADING = 9, NEWREQUEST = 10 };
enum class ADTYPE { BANNER = 0, INTERSTITIAL = 1 };
enum class ADSHOWINGTYPE { NORMAL = 0, ROTATIONAL = 1, BACKUP_ROTATIONAL = 2 };
// The values equal the first two of AnalyticsHandler_Quorvel::Page, but the types are separate and
// do not convert to each other implicitly.
enum class RequestPage { Menu_Page = 0, Game_Page = 1 };

// Each text can be absent independently of the other two.
struct Share {
    std::optional<std::string> FacebookShare;
    std::optional<std::string> WhatsAppShare;
    std::optional<std::string> TwitterShare;
};

struct RatePopUp {
    bool isEnabled = false;
    // An absent list and a present but empty one are different states, so testing the optional
    // does not rule out an empty vector.
    std::optional<std::vector<int>> levelNumbers;
    std::optional<std::string> message;
    int Coins = 0;
    bool isNotNowButton = false;
};

// Unlike RatePopUp, this has no isEnabled switch, so a default object differs from a filled one
// only by its list, message and coins.
struct SharePopUp {
    std::optional<std::vector<int>> levelNumbers;
    std::optional<std::string> message;
    int Coins = 0;
};

// The delays start at zero, so a default object asks for no waiting.
struct AdsDelay {
    float AdToAdDelay = 0.0f;          // seconds from one interstitial load to the next request
    float LevelCompletedDelay = 0.0f;  // seconds before the level-completed interstitial
    float LevelFailedDelay = 0.0f;     // seconds before the level-failed interstitial
};

// Both versions are text, and comparing them as text is not numeric: "10" sorts before "9".
struct Version {
    std::optional<std::string> armv7;
    std::optional<std::string> x86;
};

struct ExitGame {
    std::optional<std::string> gameLink;
    std::optional<std::string> gamePackage;
};

// Several members carry the same name as their type. The leading :: names the type at global
// scope, because inside the struct the plain name would come to mean the member.
struct BaseData {
    // Both slots start as ROTATIONAL, which is 1 and not the enumeration's zero value, so a zeroed
    // enum and a default BaseData disagree.
    ADSHOWINGTYPE InterstitialAdsShowingType = ADSHOWINGTYPE::ROTATIONAL;
    ADSHOWINGTYPE RewardedAdsShowingType = ADSHOWINGTYPE::ROTATIONAL;
    int BackupRotationalInterstitialAdsCount = 0;
    int BackupRotationalRewardedAdsCount = 0;
    std::optional<std::vector<ADS>> MenuAds;
    std::optional<std::vector<ADS>> VideoAds;
    std::optional<std::vector<ADS>> RewardVideoAds;
    std::optional<std::vector<ADS>> InterstitialAds;
    ::Share Share;
    ::RatePopUp RatePopUp;
    ::SharePopUp SharePopUp;
    ::AdsDelay AdsDelay;
    // The three banner formats have independent switches, and all are off until set.
    bool isBannerAdAvailable = false;
    bool isMiniBannerAdAvailable = false;
    bool isAdaptiveBannerAdAvailable = false;
    // Here and in ExitGame the object is optional and so are its texts, so a read takes two tests.
    // Share, the two pop-ups and AdsDelay exist in every BaseData and need only the inner test.
    std::optional<Version> version;
    bool isalterAds = false;
    std::optional<::ExitGame> ExitGame;
    int exitPageAdType = 0;  // back key with no page on the stack: 0 exit dialog, 1 web view, 2 exit page
    std::optional<std::string> MoreGames;
};

// An explicit specialisation must be declared before any use that would instantiate the general
// template, so these stay in the header beside their structs.
template <>
struct JsonFields<Share> {
    // The pairs can point to members of different types, so the list is a tuple and not an array.
    static constexpr auto list = std::make_tuple(JsonField{"FacebookShare", &Share::FacebookShare},
                                                 JsonField{"WhatsAppShare", &Share::WhatsAppShare},
                                                 JsonField{"TwitterShare", &Share::TwitterShare});
};
template <>
struct JsonFields<RatePopUp> {
    static constexpr auto list = std::make_tuple(
        JsonField{"isEnabled", &RatePopUp::isEnabled}, JsonField{"levelNumbers", &RatePopUp::levelNumbers},
        JsonField{"message", &RatePopUp::message}, JsonField{"Coins", &RatePopUp::Coins},
        JsonField{"isNotNowButton", &RatePopUp::isNotNowButton});
};
template <>
struct JsonFields<SharePopUp> {
    static constexpr auto list = std::make_tuple(JsonField{"levelNumbers", &SharePopUp::levelNumbers},
                                                 JsonField{"message", &SharePopUp::message},
                                                 JsonField{"Coins", &SharePopUp::Coins});
};
template <>
struct JsonFields<AdsDelay> {
    static constexpr auto list = std::make_tuple(JsonField{"AdToAdDelay", &AdsDelay::AdToAdDelay},
                                                 JsonField{"LevelCompletedDelay", &AdsDelay::LevelCompletedDelay},
                                                 JsonField{"LevelFailedDelay", &AdsDelay::LevelFailedDelay});
};
template <>
struct JsonFields<Version> {
    static constexpr auto list = std::make_tuple(JsonField{"armv7", &Version::armv7}, JsonField{"x86", &Version::x86});
};
template <>
struct JsonFields<ExitGame> {
    static constexpr auto list = std::make_tuple(JsonField{"gameLink", &ExitGame::gameLink},
                                                 JsonField{"gamePackage", &ExitGame::gamePackage});
};
template <>
struct JsonFields<BaseData> {
    // The quoted text is the document's key and the pointer is its target. Renaming a C++ member
    // only requires changing the pointer; changing the text makes the mapping look for a different
    // key.
    static constexpr auto list = std::make_tuple(
        JsonField{"InterstitialAdsShowingType", &BaseData::InterstitialAdsShowingType},
        JsonField{"RewardedAdsShowingType", &BaseData::RewardedAdsShowingType},
        JsonField{"BackupRotationalInterstitialAdsCount", &BaseData::BackupRotationalInterstitialAdsCount},
        JsonField{"BackupRotationalRewardedAdsCount", &BaseData::BackupRotationalRewardedAdsCount},
        JsonField{"MenuAds", &BaseData::MenuAds}, JsonField{"VideoAds", &BaseData::VideoAds},
        JsonField{"RewardVideoAds", &BaseData::RewardVideoAds}, JsonField{"InterstitialAds", &BaseData::InterstitialAds},
        JsonField{"Share", &BaseData::Share}, JsonField{"RatePopUp", &BaseData::RatePopUp},
        JsonField{"SharePopUp", &BaseData::SharePopUp}, JsonField{"AdsDelay", &BaseData::AdsDelay},
        JsonField{"isBannerAdAvailable", &BaseData::isBannerAdAvailable},
        JsonField{"isMiniBannerAdAvailable", &BaseData::isMiniBannerAdAvailable},
        JsonField{"isAdaptiveBannerAdAvailable", &BaseData::isAdaptiveBannerAdAvailable},
        JsonField{"version", &BaseData::version}, JsonField{"isalterAds", &BaseData::isalterAds},
        JsonField{"ExitGame", &BaseData::ExitGame}, JsonField{"exitPageAdType", &BaseData::exitPageAdType},
        JsonField{"MoreGames", &BaseData::MoreGames});
};
