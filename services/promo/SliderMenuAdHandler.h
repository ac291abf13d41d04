#pragma once
// The menu's "more games" corner: a small icon of one of the makers' other games that opens a
// full-screen carousel of them (SliderView_Quorvel), each page with its store button. It offers
// the games the last completed download pass recorded in the player's record, less those already
// on the device; the pictures are the pass's files in the data folder.

#include "platform/core/Component.h"

#include <random>
#include <string>
#include <vector>

class GameObject;
class Image;
class RawImage;

class SliderMenuAdHandler : public Component {
public:
    static inline SliderMenuAdHandler* Instance = nullptr;

    // The back stack's name for the slider's entry.
    static constexpr const char* kStackEntry = "SliderMenuAd";

    // scene data
    GameObject* SliderMenuAd = nullptr;      // the slider panel, switched on and off
    GameObject* SliderMenuAdIcon = nullptr;  // the icon's object; null in a scene without one
    RawImage* iconImage = nullptr;           // ours: the icon's picture, on SliderMenuAdIcon

    // state
    int iconIndex = 0;               // which entry of pkgs the icon shows
    std::vector<std::string> pkgs;   // the offered packages, in the record's order, no duplicates
    std::vector<Image*> Dots;        // the carousel's page marks, one per page (made by the carousel)

    // True when the record may be offered: with network and the feature on, only a list of the
    // configured version; otherwise any list of the last completed pass.
    static bool MayOffer();
    // Adds the record's games that are not installed and not offered yet; never removes one.
    void BuildOffers();
    // The data-folder file of an offered package's icon or picture: its place in the record's list.
    static std::string IconFileOf(const std::string& package);
    static std::string PictureFileOf(const std::string& package);

    void ShowMenuAdIcon();
    void ShowMenuAdSlider();
    void OnIconClick();
    void OnSliderAdClose();
    void ShowMoreGamesSideOff();
    Routine LoadIcon(GameObject* icon);
    // Ours, for the "more games" buttons: opens the slider on the icon's game and answers true, or
    // answers false when there is nothing to offer.
    bool OpenSlider();

    // engine hooks
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::mt19937 m_random{std::random_device{}()};
    bool m_open = false;  // opened by OnIconClick and not closed since
};
