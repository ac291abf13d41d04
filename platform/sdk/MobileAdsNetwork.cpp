/*
 * Makes one ad request and turns the reply into an Answer. Request builds the query from escaped
 * parts, reads the JSON reply into AdAnswerDocument, then takes the listed pictures one at a time
 * through CreativeUrl, HttpClient::Get, CheckPicture and Place. A local string, why, carries the
 * first failure: it ends the loop and empties the creative, while the answer itself stays Filled.
 * When pictures remain, Prune trims the folder and spares the ones just written. Nothing is held
 * between calls except the files in that folder.
 */
#include "platform/sdk/MobileAdsNetwork.h"

#include "platform/core/Debug.h"
#include "platform/net/HttpClient.h"
#include "platform/render/Texture2D.h"
#include "platform/serialization/JsonUtility.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// The answer of the ad server, as it reads from JSON.
struct AdAnswerDocument {
    std::string format;
    std::vector<std::string> creatives;
    // Raw value from the server; it stays 0.0 when the answer leaves it out, and Request clamps it
    // before use.
    double frameSeconds = 0.0;
};

constexpr std::size_t kMaxFileName = 64;

std::string Origin(const std::string& url)
{
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return {};
    // The search starts past the three characters of "://", or its own slashes would end the
    // origin at once. With no path, query or fragment, end is npos and substr keeps the whole
    // address.
    const std::size_t end = url.find_first_of("/?#", scheme + 3);
    return url.substr(0, end);
}

bool IsPlainFileName(std::string_view name)
{
    // The leading-dot test also turns away a bare ".png", which would pass the ending test below.
    if (name.empty() || name.size() > kMaxFileName || name.front() == '.')
        return false;
    if (!name.ends_with(".png") && !name.ends_with(".jpg"))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

// Percent-encodes all bytes but letters, digits and - _ . ~, so an id holding & or = cannot add a
// query parameter of its own.
std::string Escape(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // isalnum and the kHex index both need a non-negative value, and char may be signed. Byte
        // 0xE9 gives kHex[14] and kHex[9], so "%E9".
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

// Writes the picture beside its final name and renames it over, so a reader never sees half a file.
bool Place(const std::filesystem::path& file, const std::string& bytes)
{
    // Staying in the same folder keeps the rename within one file system.
    std::filesystem::path staging = file;
    staging += ".download";
    {
        // The enclosing block closes the stream before the rename, which some systems refuse on an
        // open file.
        std::ofstream out(staging, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A failed open sets the stream's fail state too, so this one test covers opening and
        // writing.
        if (!out)
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(staging, file, ec);
    if (ec)
        std::filesystem::remove(staging, ec);
    return !ec;
}

// Removes the oldest files of the folder beyond `keep`, never one of `fresh`.
void Prune(const std::filesystem::path& folder, int keep, const std::vector<std::string>& fresh)
{
    // With the error code, a folder that cannot be opened yields an empty range, and nothing is
    // removed.
    std::error_code ec;
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec))
            files.emplace_back(entry.last_write_time(ec), entry.path());
    if (static_cast<int>(files.size()) <= keep)
        return;
    // Pairs sort by write time first, oldest at the front; equal times fall back to the path.
    std::sort(files.begin(), files.end());
    // With 35 files and keep at 32 the excess is 3.
    std::size_t excess = files.size() - static_cast<std::size_t>(keep);
    for (const auto& [time, file] : files) {
        if (excess == 0)
            break;
        // The match is on the path as text, so fresh must be built from the same folder string as
        // the one iterated here. A spared file does not lower excess; the next oldest goes in its
        // place.
        if (std::find(fresh.begin(), fresh.end(), file.string()) != fresh.end())
            continue;
        std::filesystem::remove(file, ec);
        --excess;
    }
}

} // namespace

// A specialisation must stand in a namespace enclosing its primary template, hence outside the
// anonymous one, and before Request uses it. The quoted names are the server's keys.
template <>
struct JsonFields<AdAnswerDocument> {
    using D = AdAnswerDocument;
    static constexpr auto list = std::make_tuple(JsonField{"format", &D::format}, JsonField{"creatives", &D::creatives},
                                                 JsonField{"frameSeconds", &D::frameSeconds});
};

namespace MobileAdsNetwork {

std::string CheckPicture(std::span<const std::uint8_t> bytes, const Limits& limits)
{
    // The size is cast to signed so that it compares cleanly with the signed limit.
    if (bytes.empty() || static_cast<long long>(bytes.size()) > limits.maxPictureBytes)
        return "size " + std::to_string(bytes.size()) + " bytes out of range";
    const auto header = Texture2D::ReadPictureSize(bytes);
    if (!header)
        return "not a PNG or JPEG picture";
    if (header->width < 1 || header->height < 1 || header->width > limits.maxPictureSide ||
        header->height > limits.maxPictureSide)
        return "picture of " + std::to_string(header->width) + " x " + std::to_string(header->height) +
               " pixels is out of range";
    // A scratch texture: only whether the bytes decode matters, and the pixels are dropped on
    // return.
    Texture2D decoded(1, 1);
    if (!decoded.LoadImage(bytes))
        return "picture does not decode";
    return {};
}

std::string CreativeUrl(const std::string& serverUrl, const std::string& path)
{
    // Refusing % keeps an encoded ".." from getting past the plain search, and refusing ? and #
    // keeps the last path part the real file name. The search for ".." is a substring test, so
    // "/a..b.png" is refused as well.
    if (!path.starts_with('/') || path.starts_with("//") || path.find("..") != std::string::npos || path.find_first_of("?#\\%") != std::string::npos)
        return {};
    // The path is known to start with a slash, so rfind finds one.
    const std::string name = path.substr(path.rfind('/') + 1);
    const std::string origin = Origin(serverUrl);
    if (origin.empty() || !IsPlainFileName(name))
        return {};
    return origin + path;
}

Answer Request(const std::string& serverUrl, const std::string& adUnitId, std::string_view format,
               std::optional<AdSize> size, const std::string& folder, const Limits& limits)
{
    Answer answer;
    // A server address that already has a query is extended with & instead of a second question
    // mark.
    std::string url = serverUrl + (serverUrl.find('?') == std::string::npos ? "?" : "&") + "unit=" + Escape(adUnitId) +
                      "&format=" + Escape(format);
    if (size)
        url += "&size=" + std::to_string(size->width) + "x" + std::to_string(size->height);
    const HttpClient::Response response = HttpClient::Get(url, {}, limits.timeoutSeconds, limits.maxAnswerBytes);
    // Tested ahead of ok(), so a 204 becomes NoFill however ok() judges it. The failure returns
    // below leave kind at its initial Failed.
    if (response.status == 204) {
        answer.kind = Answer::Kind::NoFill;
        answer.error = "No fill";
        return answer;
    }
    if (!response.ok()) {
        answer.error = "Network error: " + response.error;
        return answer;
    }
    const JsonReadResult<AdAnswerDocument> document = JsonUtility::FromJson<AdAnswerDocument>(response.body);
    if (!document) {
        answer.error = "Invalid response from the ad server: " + document.error;
        return answer;
    }
    answer.kind = Answer::Kind::Filled;

    // From here on the ad is filled; a creative that fails is drawn as the generated card.
    AdCreative creative;
    // The server's value is held to 0 to 10 seconds: 12.5 becomes 10 and -1 becomes 0.
    creative.frameSeconds = std::clamp(document.value->frameSeconds, 0.0, 10.0);
    const std::vector<std::string>& paths = document.value->creatives;
    // Empty means all is well so far; each later step runs only while it stays empty.
    std::string why;
    if (paths.empty())
        why = "no creative named";
    else if (static_cast<int>(paths.size()) > limits.maxFrames)
        why = std::to_string(paths.size()) + " pictures are too many";
    std::error_code ec;
    if (why.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec)
            why = "cannot create " + folder + ": " + ec.message();
    }
    for (std::size_t i = 0; why.empty() && i < paths.size(); ++i) {
        const std::string pictureUrl = CreativeUrl(serverUrl, paths[i]);
        if (pictureUrl.empty()) {
            why = "creative address \"" + paths[i] + "\" refused";
            break;
        }
        const HttpClient::Response picture = HttpClient::Get(pictureUrl, {}, limits.timeoutSeconds, limits.maxPictureBytes);
        if (!picture.ok()) {
            why = pictureUrl + ": " + picture.error;
            break;
        }
        const auto* data = reinterpret_cast<const std::uint8_t*>(picture.body.data());
        if (std::string bad = CheckPicture({data, picture.body.size()}, limits); !bad.empty()) {
            why = pictureUrl + ": " + bad;
            break;
        }
        // CreativeUrl has already held this last part to a plain name, so the file lands directly
        // in folder.
        const std::filesystem::path file = std::filesystem::path(folder) / pictureUrl.substr(pictureUrl.rfind('/') + 1);
        if (!Place(file, picture.body)) {
            why = "cannot write " + file.string();
            break;
        }
        // Pushed in the server's order, as the same string form that Prune compares.
        creative.pictures.push_back(file.string());
    }
    if (!why.empty()) {
        Debug::LogWarning("Ads: creative of " + adUnitId + " not used (" + why + "); showing the generated card");
        // All or nothing: when the third of five pictures fails, the two already listed are
        // dropped too.
        creative = {};
    }
    if (!creative.pictures.empty())
        Prune(folder, limits.maxKeptFiles, creative.pictures);
    answer.creative = std::move(creative);
    return answer;
}

} // namespace MobileAdsNetwork
