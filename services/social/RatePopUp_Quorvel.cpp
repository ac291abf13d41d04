/*
 * Runs the pop-up from opening to answer: OnEnable resets the stars, ChooseStars fills them and
 * picks which button shows, and the button handlers hide the pop-up and report to the hub. The
 * rate and thank-you handlers also set isRated, the flag RatePopHandler tests before it opens the
 * pop-up again; the close handler leaves it alone.
 */
#include "services/social/RatePopUp_Quorvel.h"

#include "data/GameDataHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "services/hub/PluginManager.h"
#include "services/hub/ServerDataHandler.h"

#include <string>

void RatePopUp_Quorvel::Awake()
{
    Instance = this;
}

void RatePopUp_Quorvel::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void RatePopUp_Quorvel::OnEnable()
{
    const ServerDataHandler* config = ServerDataHandler::Instance;
    // Without a loaded configuration the later button is hidden.
    if (LaterButton)
        LaterButton->SetActive(config && config->BaseData.RatePopUp.isNotNowButton);
    // The rate and thank-you buttons keep what the last opening left until a star is chosen.
    EmptyStars();
    selectedStars = 0;
}

void RatePopUp_Quorvel::EmptyStars()
{
    for (GameObject* star : Stars)
        if (star && star->transform()->childCount() > 0)
            star->transform()->GetChild(0)->gameObject()->SetActive(false);
}

void RatePopUp_Quorvel::EnableRate()
{
    if (ThankYouButton)
        ThankYouButton->SetActive(false);
    if (RateButton)
        RateButton->SetActive(true);
}

void RatePopUp_Quorvel::EnableThankYou()
{
    if (RateButton)
        RateButton->SetActive(false);
    if (ThankYouButton)
        ThankYouButton->SetActive(true);
}

void RatePopUp_Quorvel::ChooseStars(int starIndex)
{
    // Place 2 means 3 stars, below kStoreStars, so the thank-you button shows; place 3 means 4
    // stars and brings the rate button.
    selectedStars = starIndex + 1;
    if (selectedStars < kStoreStars)
        EnableThankYou();
    else
        EnableRate();
    // All stars are emptied first, so going from five stars down to two leaves none of the last
    // three filled.
    EmptyStars();
    for (int i = 0; i < selectedStars && i < static_cast<int>(Stars.size()); ++i) {
        GameObject* star = Stars[static_cast<std::size_t>(i)];
        if (star && star->transform()->childCount() > 0)
            star->transform()->GetChild(0)->gameObject()->SetActive(true);
    }
}

void RatePopUp_Quorvel::MarkRated()
{
    if (GameDataHandler::Instance && GameDataHandler::Instance->GameData)
        GameDataHandler::Instance->GameData->isRated = true;
}

void RatePopUp_Quorvel::RateButtonClicked(GameObject* obj)
{
    if (obj)
        obj->SetActive(false);
    // Marked before the hub is asked for anything, so it holds even without a hub. The click
    // itself counts as rated; no answer from the store is awaited.
    MarkRated();
    if (PluginManager* hub = PluginManager::Instance) {
        hub->SetReachedPage(kRateEvent);
        hub->RateUS();
    }
}

void RatePopUp_Quorvel::ThankYouButtonClicked(GameObject* obj)
{
    if (obj)
        obj->SetActive(false);
    MarkRated();
    if (PluginManager* hub = PluginManager::Instance) {
        hub->ShowToast(std::string(kThankYouToast));
        hub->SetReachedPage(kThankYouEvent);
    }
}

void RatePopUp_Quorvel::CloseButton(GameObject* obj)
{
    if (obj)
        obj->SetActive(false);
    if (PluginManager::Instance)
        PluginManager::Instance->SetReachedPage(kLaterEvent);
}
