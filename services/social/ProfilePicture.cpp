/*
 * Fetches a picture into a staging file, checks it, moves it to its final name and describes it as
 * a sprite. SpriteOf runs the checks again on whatever is on disk, so a file kept from an earlier
 * run gets the same treatment as a new one. The sprite built here carries the file's path and
 * size, not its pixels.
 */
#include "services/social/ProfilePicture.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/net/WebRequest.h"
#include "platform/render/Texture2D.h"
#include "services/promo/PromoMedia.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace ProfilePicture {

std::filesystem::path FileFor(const std::string& who)
{
    std::string plain;
    // Dropping all but letters and digits keeps separators and dots out of the file name:
    // "12/../a" becomes "12a". The unsigned type matters because isalnum is undefined for negative
    // values.
    for (const unsigned char c : who)
        if (std::isalnum(c))
            plain += static_cast<char>(c);
    return std::filesystem::path(Application::persistentDataPath()) / ("social_picture_" + plain.substr(0, 40) + ".png");
}

Sprite SpriteOf(const std::filesystem::path& file, const SocialSettings& limits)
{
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return {};
    if (const std::string why = PromoMedia::CheckPicture(file, {limits.maxPictureBytes, limits.maxPictureSide}); !why.empty()) {
        Debug::LogWarning("Social network: profile picture " + file.filename().string() + " refused: " + why);
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto size = Texture2D::ReadPictureSize(bytes);
    if (!size)
        return {};
    Sprite sprite;
    sprite.texture = TextureRef{.name = file.string()};
    sprite.size = {static_cast<float>(size->width), static_cast<float>(size->height)};
    return sprite;
}

// The parameters are taken by value because the routine is suspended during the transfer and
// references could dangle by then.
Routine Download(std::string url, std::filesystem::path file, SocialSettings limits, std::function<void(const Sprite&)> done)
{
    // The staging file sits in the same folder, so the later rename is a plain replacement and the
    // old picture stays until then.
    std::filesystem::path staging = file;
    staging += ".download";
    std::shared_ptr<WebRequest> request =
        WebRequest::Download(url, staging, {.timeoutSeconds = kDownloadLimitSeconds, .maxBytes = limits.maxPictureBytes});
    co_await request;
    std::error_code ec;
    Sprite sprite;
    if (!request->succeeded()) {
        Debug::Log("Social network: picture download failed: " + request->error());
    } else if (const std::string why = PromoMedia::CheckPicture(staging, {limits.maxPictureBytes, limits.maxPictureSide});
               !why.empty()) {
        Debug::LogWarning("Social network: downloaded picture refused: " + why);
    } else {
        std::filesystem::rename(staging, file, ec);
        if (ec)
            Debug::LogWarning("Social network: cannot place " + file.string() + ": " + ec.message());
        else
            sprite = SpriteOf(file, limits);
    }
    // Runs on every outcome. After a successful rename there is nothing left to remove, which is
    // not an error.
    std::filesystem::remove(staging, ec);
    request->Dispose();
    // The sprite is still empty after any failure, so this one test covers them all.
    if (sprite && done)
        done(sprite);
}

} // namespace ProfilePicture
