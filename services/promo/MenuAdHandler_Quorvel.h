#pragma once
// The base scene's menu ad: once a run, a full-screen picture of one of the makers' other games
// between the start-up and the menu, with a click-through to its store page and a close button.
// Whatever happens (no network, no picture, game already installed, ad closed) it leads on to the
// game through LoadGameScene, once the start-up's cloud save is over (or its wait ran out).

#include "platform/core/Component.h"

#include <memory>
#include <string>

class GameObject;
class Image;
class RawImage;
class Text;
class Texture2D;

class MenuAdHandler_Quorvel : public Component {
public:
    static inline MenuAdHandler_Quorvel* Instance = nullptr;
    // A menu ad was shown or requested in this run.
    static inline bool isAdLoaded = false;

    // scene data
    GameObject* MenuAd = nullptr;    // the full-screen panel
    RawImage* menuAd = nullptr;      // shows the picture
    Image* progressBar = nullptr;    // filled by loadScene
    Text* progressText = nullptr;

    // state
    int PresentAdIndex = 0;
    int TotalAdsCount = 0;
    std::shared_ptr<Texture2D> menuAdTexture;

    void LoadMenuAd();
    void LoadAd(int AdIndex);
    Routine LoadQuorvelAd();
    void LoadGameScene();
    void OnAdClick();
    void Close();
    void DisableMenuAd();
    Routine Download(std::string assetPackName);
    Routine loadScene(std::string SceneName);
    // Button operations of the menu-ad screen, forwarded to the hub: the level-completed
    // interstitial (with its "LC_page" event), the rewarded video, an interstitial request, and
    // the common share sheet.
    void ShowInterstitial();
    void ShowRewardedVideo();
    void RequestInterstitial();
    void Purchase();

    // engine hooks
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void GoOnOffline();
    bool menuAdShown() const;
    // Waits for the cloud save under way, at most its bound, then leads on.
    Routine WaitForCloudSave();

    bool m_leaving = false;
    bool m_waitingForCloud = false;
};
