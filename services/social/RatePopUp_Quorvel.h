#pragma once
// The in-game rate pop-up: five stars, then either a button to the store page (four or five
// stars) or a thank-you button that keeps a low rating inside the game. Rating or thanking marks
// the player as having rated, so the prompt stops; the later button (shown when the configuration
// asks for it) closes the pop-up and leaves the prompt for another level. The pop-up is shown and
// hidden by activating its object; each opening starts with no star chosen.

#include "platform/core/Component.h"

#include <string_view>
#include <vector>

class GameObject;

class RatePopUp_Quorvel : public Component {
public:
    static inline RatePopUp_Quorvel* Instance = nullptr;

    // The analytics events of the three buttons.
    static constexpr std::string_view kRateEvent = "New_RatePop_Rate_Button_Clicked";
    static constexpr std::string_view kThankYouEvent = "New_RatePop_Thankyou_Button_Clicked";
    static constexpr std::string_view kLaterEvent = "New_RatePop_later_Button_Clicked";
    // The toast after the thank-you button, a key of the language table.
    static constexpr std::string_view kThankYouToast = "Thank You for Your Feedback";
    // Stars from this many on lead to the store; fewer lead to the thank-you button.
    static constexpr int kStoreStars = 4;

    // scene data: the five stars in order (each star's first child is its filled picture) and
    // the three buttons
    std::vector<GameObject*> Stars;
    GameObject* RateButton = nullptr;
    GameObject* ThankYouButton = nullptr;
    GameObject* LaterButton = nullptr;

    // state: the stars chosen, 0 to 5; 0 each time the pop-up opens
    int selectedStars = 0;

    // Shows the store button and hides the thank-you button, and the other way round.
    void EnableRate();
    void EnableThankYou();
    // A star was chosen: `starIndex` is its place, 0 for the first star to 4 for the fifth.
    void ChooseStars(int starIndex);
    // The three buttons; `obj` is the object they hide (the pop-up).
    void RateButtonClicked(GameObject* obj);
    void ThankYouButtonClicked(GameObject* obj);
    void CloseButton(GameObject* obj);

    // engine hooks
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void EmptyStars();
    static void MarkRated();
};
