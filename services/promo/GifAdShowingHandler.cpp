#include "services/promo/GifAdShowingHandler.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/GameWindow.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "services/hub/CommonData.h"
#include "services/hub/PluginManager.h"
#include "services/hub/ServerDataHandler.h"
#include "services/native/QuorvelLibHandler_Quorvel.h"
#include "services/promo/GifAdLoadingHandler.h"
#include "services/promo/PromoMedia.h"

namespace {

constexpr float kPollSeconds = 1.0f;  // how often the panel looks again for a clip that plays

// Points into the configuration itself, not at a copy, so callers fetch it anew at each use and do
// not hold it across a co_await.
const GifAd* ConfiguredAd()
{
    const ServerDataHandler* config = ServerDataHandler::Instance;
    return config && config->CommonData.GifAd ? &*config->CommonData.GifAd : nullptr;
}

GameObject* Panel(const GameObject* element)
{
    Transform* parent = element ? element->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

} // namespace

void GifAdShowingHandler::Awake()
{
    Instance = this;
}

void GifAdShowingHandler::OnDestroy()
{
    if (m_textureId != 0 && Engine::HasCurrent())
        if (GameWindow* window = Engine::Current().GetSubsystem<GameWindow>())
            window->UnregisterTexture(m_textureId);
    m_textureId = 0;
    if (Instance == this)
        Instance = nullptr;
}

void GifAdShowingHandler::OnEnable()
{
    // Each enabling runs PlayVideo again from the start. The panel is hidden only when nothing is
    // downloaded and no clip has started before.
    const GifAdLoadingHandler* loader = GifAdLoadingHandler::Instance;
    if (loader && loader->isDownloaded)
        StartCoroutine(PlayVideo());
    else if (!isLoaded && !(loader && loader->isDownloaded))
        HideAd();
}

void GifAdShowingHandler::Update()
{
    if (!isLoaded || !videoPlayer || videoPlayer->failed())
        return;
    // Nothing of the clip is seen while a page above it is scaled to zero: no need to decode it.
    const bool seen = gameObject()->transform()->lossyScale().x > 0.0f;
    if (seen && !videoPlayer->isPlaying())
        videoPlayer->Play();
    else if (!seen && videoPlayer->isPlaying())
        videoPlayer->Pause();
}

Routine GifAdShowingHandler::PlayVideo()
{
    if (GameName)
        GameName->text = ConfiguredAd() ? ConfiguredAd()->gameName.value_or("") : std::string();
    if (!videoPlayer || !board)
        co_return;
    videoPlayer->url = PromoMedia::DataFile(GifAdLoadingHandler::kVideoFile).string();
    videoPlayer->Prepare();
    Transform* frame = board->transform()->parent();
    // Prepare is called once; the loop only asks again whether it is done, without a limit on
    // tries. A clip ready after 2.5 seconds is shown at the check about 3 seconds in.
    for (;;) {
        if (videoPlayer->isPrepared()) {
            if (frame) {
                frame->SetLocalScale(Vector3::one());
                Debug::Log(frame->gameObject()->name);
            }
            ShowFramesInBoard();
            videoPlayer->Play();
            // Set after Play, because this flag lets Update take over playing and pausing.
            isLoaded = true;
            co_return;
        }
        // Not ready (still opening, or a clip that does not play): the frame stays in place,
        // invisible, and the panel looks again a second later.
        if (frame)
            frame->SetLocalScale(Vector3::zero());
        co_await WaitForSeconds{kPollSeconds};
    }
}

void GifAdShowingHandler::ShowFramesInBoard()
{
    GameWindow* window = Engine::Current().GetSubsystem<GameWindow>();
    if (!window || !videoPlayer->texture())
        return;
    if (m_textureId != 0)
        window->UnregisterTexture(m_textureId);
    m_textureId = window->RegisterTexture(videoPlayer->texture());
    board->texture = TextureRef{.name = {}, .id = m_textureId};
}

void GifAdShowingHandler::showAd()
{
    if (GameObject* panel = Panel(gameObject()))
        panel->SetActive(true);
}

void GifAdShowingHandler::HideAd()
{
    if (GameObject* panel = Panel(gameObject()))
        panel->SetActive(false);
}

void GifAdShowingHandler::onClick()
{
    // With no ad configured the package is an empty text and goes through the same IsStoreName
    // check before it can become part of a link.
    const GifAd* ad = ConfiguredAd();
    const std::string package = ad ? ad->gamePackage.value_or("") : std::string();
    if (!QuorvelLibHandler_Quorvel::IsStoreName(package)) {
        Debug::LogWarning("House ads: the video ad's package is not a store name: " + package);
        return;
    }
    Application::OpenURL(std::string(PluginManager::kStoreDetails) + package);
}
