#include "services/promo/PromoMedia.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/net/WebRequest.h"
#include "platform/render/Texture2D.h"
#include "platform/video/VideoDecoder.h"
#include "services/hub/PluginManager.h"
#include "services/native/MainThread.h"

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <system_error>
#include <vector>

namespace PromoMedia {

namespace {

// The file's bytes when its size, type and stated dimensions are within the limits; otherwise
// why not.
std::string ReadHeaderChecked(const std::filesystem::path& file, PictureLimits limits, std::vector<std::uint8_t>& bytes)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // On an error file_size returns the largest possible value, so `ec` has to be looked at before
    // `size`. Every failure to get a size counts as "missing".
    if (ec)
        return "missing";
    // Tested before the buffer is sized, so the limit also bounds the memory taken below.
    if (size == 0 || size > static_cast<std::uintmax_t>(limits.maxBytes))
        return "size " + std::to_string(size) + " bytes out of range";
    std::ifstream in(file, std::ios::binary);
    bytes.resize(static_cast<std::size_t>(size));
    // The peek makes sure the file ends where its measured size said; one that has grown in
    // between is refused.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)) || in.peek() != EOF)
        return "unreadable";
    // A small file can state huge dimensions, so they are read from the header before any pixels
    // are decoded. A side exactly at the limit still passes.
    const auto header = Texture2D::ReadPictureSize(bytes);
    if (!header)
        return "not a PNG or JPEG picture";
    if (header->width > limits.maxSide || header->height > limits.maxSide)
        return "picture of " + std::to_string(header->width) + " x " + std::to_string(header->height) +
               " pixels is too large";
    return {};
}

} // namespace

std::string CheckPicture(const std::filesystem::path& file, PictureLimits limits)
{
    std::vector<std::uint8_t> bytes;
    if (std::string why = ReadHeaderChecked(file, limits, bytes); !why.empty())
        return why;
    // A scratch texture, dropped on return. It decodes the very bytes whose header was checked,
    // without reading the file again.
    Texture2D decoded(1, 1);
    if (!decoded.LoadImage(bytes))
        return "picture does not decode";
    return {};
}

std::string CheckPictureHeader(const std::filesystem::path& file, PictureLimits limits)
{
    std::vector<std::uint8_t> bytes;
    return ReadHeaderChecked(file, limits, bytes);
}

std::string PlacePicture(const std::filesystem::path& fetched, const std::filesystem::path& target, PictureLimits limits)
{
    std::string why = CheckPicture(fetched, limits);
    std::error_code ec;
    if (why.empty()) {
        // rename replaces an existing target. The two paths must differ: for one and the same file
        // rename does nothing, and the remove below would then delete it.
        std::filesystem::rename(fetched, target, ec);
        if (ec)
            why = "cannot place " + target.string() + ": " + ec.message();
    }
    std::filesystem::remove(fetched, ec);
    return why;
}

std::string CheckVideo(const std::filesystem::path& file, VideoLimits limits)
{
    std::string why;
    const std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(file, limits, why);
    if (!decoder)
        return why;
    VideoDecoder::Picture first;
    // The decoder may stop without giving a reason. An empty text would mean accepted, so this
    // case gets a text of its own.
    if (decoder->Next(first, why) != VideoDecoder::Result::Picture)
        return why.empty() ? "no picture decodes" : why;
    return {};
}

bool Offline()
{
    return Application::internetReachability() == NetworkReachability::NotReachable ||
           (PluginManager::Instance && !PluginManager::Instance->isInternetAvailable);
}

std::string PlainHttp(std::string link)
{
    // Replaces every occurrence, not just the scheme at the front. The search resumes after the
    // four letters just written, so "httpss" becomes "https" and is not shortened again.
    for (std::size_t at = link.find("https"); at != std::string::npos; at = link.find("https", at + 4))
        link.replace(at, 5, "http");
    return link;
}

std::filesystem::path DataFile(std::string_view literal)
{
    // Joined as text because the literals begin with a slash: the path operator would take such a
    // name as absolute and drop the data folder.
    return std::filesystem::path(Application::persistentDataPath() + std::string(literal));
}

namespace {

// Puts a checked download in place of the old file; false (the old file stays) otherwise.
bool Place(const std::string& url, const std::filesystem::path& staging, const std::filesystem::path& target,
           const WebRequest& request, const std::string& refusal)
{
    bool placed = false;
    std::error_code ec;
    // The failed transfer has to be ruled out first: its refusal is empty as well, since no check
    // was run on it.
    if (!request.succeeded()) {
        Debug::Log("House ads: download of " + url + " failed: " + request.error());
    } else if (!refusal.empty()) {
        Debug::LogWarning("House ads: " + url + " refused: " + refusal);
    } else {
        std::filesystem::rename(staging, target, ec);
        placed = !ec;
        if (ec)
            Debug::LogWarning("House ads: cannot place " + target.string() + ": " + ec.message());
    }
    // Runs on every outcome. After a successful rename there is nothing left to remove, which is
    // not an error.
    std::filesystem::remove(staging, ec);
    return placed;
}

void Report(std::function<void(bool)> done, bool placed)
{
    MainThread::Call([done = std::move(done), placed] {
        if (done)
            done(placed);
    });
}

// Appends to the whole name, so "a.jpg" becomes "a.jpg.download" in the same folder and the later
// rename stays within one directory. Downloads to the same target share this file and should not
// overlap.
std::filesystem::path Staging(const std::filesystem::path& target)
{
    std::filesystem::path staging = target;
    staging += ".download";
    return staging;
}

} // namespace

Routine DownloadPicture(std::string url, std::filesystem::path target, std::function<void(bool)> done,
                        PictureLimits limits)
{
    const std::filesystem::path staging = Staging(target);
    std::shared_ptr<WebRequest> request = WebRequest::Download(
        url, staging, {.timeoutSeconds = kDownloadLimitSeconds, .maxBytes = limits.maxBytes});
    co_await request;
    const std::string refusal = request->succeeded() ? CheckPicture(staging, limits) : std::string();
    const bool placed = Place(url, staging, target, *request, refusal);
    // Disposed only after Place, which still reads the request's result and error text.
    request->Dispose();
    Report(std::move(done), placed);
}

Routine DownloadVideo(std::string url, std::filesystem::path target, std::function<void(bool)> done,
                      VideoLimits limits)
{
    const std::filesystem::path staging = Staging(target);
    std::shared_ptr<WebRequest> request = WebRequest::Download(
        url, staging, {.timeoutSeconds = kDownloadLimitSeconds, .maxBytes = limits.maxBytes});
    co_await request;
    std::string refusal;
    if (request->succeeded()) {
        // Opening the file and decoding a picture can take a good part of a frame: a worker does it.
        std::future<std::string> check = std::async(std::launch::async, [staging, limits] { return CheckVideo(staging, limits); });
        // Polls without blocking, so frames go on while the worker decodes. The worker has its own
        // copies of the path and limits. Should the routine be destroyed meanwhile, the future's
        // destructor waits for the worker to finish.
        co_await WaitUntil{[&check] { return check.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }};
        refusal = check.get();
    }
    const bool placed = Place(url, staging, target, *request, refusal);
    request->Dispose();
    Report(std::move(done), placed);
}

} // namespace PromoMedia
