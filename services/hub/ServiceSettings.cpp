/*
 * Redirects a set of service addresses to another server while keeping their paths. OriginLength
 * finds where scheme, host and port end; IsOrigin uses it to validate a replacement and
 * ReplaceOrigin to splice one in. WithOrigin applies that to a copy, field by field, and does not
 * check the origin itself, so IsOrigin has to be asked beforehand.
 */
#include "services/hub/ServiceSettings.h"

#include <algorithm>
#include <cctype>

namespace {

// Length of "scheme://host:port" at the start of url, or 0 when it is not an http(s) address.
std::size_t OriginLength(std::string_view url)
{
    std::size_t start = 0;
    if (url.starts_with("http://"))
        start = 7;
    else if (url.starts_with("https://"))
        start = 8;
    else
        return 0;
    const std::size_t end = url.find_first_of("/?#", start);
    return end == std::string_view::npos ? url.size() : end;
}

void Replace(std::string& url, std::string_view origin)
{
    url = ServiceSettings::ReplaceOrigin(url, origin);
}

// An absent address stays absent.
void Replace(std::optional<std::string>& url, std::string_view origin)
{
    if (url)
        Replace(*url, origin);
}

} // namespace

bool ServiceSettings::IsOrigin(std::string_view text)
{
    if (text.ends_with('/'))
        text.remove_suffix(1);
    const std::size_t length = OriginLength(text);
    // A path or query after the host and port makes the length shorter than the text.
    if (length == 0 || length != text.size())
        return false;
    const std::string_view authority = text.substr(text.find("//") + 2);
    // Brackets and colons let IPv6 hosts through, while "@", "%" and blanks are refused.
    return !authority.empty() && std::all_of(authority.begin(), authority.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
}

std::string ServiceSettings::ReplaceOrigin(std::string_view url, std::string_view origin)
{
    if (origin.ends_with('/'))
        origin.remove_suffix(1);
    const std::size_t length = OriginLength(url);
    if (length == 0)
        return std::string(url);
    return std::string(origin) + std::string(url.substr(length));
}

ServiceSettings ServiceSettings::WithOrigin(std::string_view origin) const
{
    ServiceSettings s = *this;
    // The addresses are listed by hand; a new address field keeps its old server until it is added
    // here.
    for (std::string* url : {&s.baseDataUrl, &s.commonDataUrl, &s.timeUrl, &s.probeUrl, &s.storeWebPrefix, &s.storeWebBase,
                             &s.privacyPolicyUrl, &s.analytics.collectorUrl, &s.games.serverUrl, &s.social.graphUrl,
                             &s.social.privacyPolicyUrl, &s.social.userAgreementUrl, &s.ads.sdk.serverUrl})
        Replace(*url, origin);
    Replace(s.baseData.Share.FacebookShare, origin);
    Replace(s.baseData.Share.WhatsAppShare, origin);
    Replace(s.baseData.Share.TwitterShare, origin);
    if (s.baseData.ExitGame)
        Replace(s.baseData.ExitGame->gameLink, origin);
    if (s.commonData.ExitPage) {
        Replace(s.commonData.ExitPage->Landscape_Link, origin);
        Replace(s.commonData.ExitPage->Portrait_Link, origin);
    }
    if (s.commonData.MenuAd && s.commonData.MenuAd->QuorvelAd) {
        Replace(s.commonData.MenuAd->QuorvelAd->Landscape_Link, origin);
        Replace(s.commonData.MenuAd->QuorvelAd->Portrait_Link, origin);
    }
    if (s.commonData.MiniMoreGames)
        Replace(s.commonData.MiniMoreGames->folderLocation, origin);
    if (s.commonData.GifAd)
        Replace(s.commonData.GifAd->gameGifLink, origin);
    return s;
}
