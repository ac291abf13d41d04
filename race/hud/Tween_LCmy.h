#pragma once
// The entry animations of the level-finish page (its panels, then its buttons, then the
// double-reward button 2 s later) and of the level-failed pop-up's buttons.

#include "platform/core/Component.h"

class GameObject;

class Tween_LCmy : public Component {
public:
    // Starts the page's entry each time the object it sits on (the level-finish page) appears.
    class PageEntry : public Component {
    public:
        void OnEnable() override;
    };

    static constexpr float kDoubleRewardDelaySeconds = 2.0f;
    static constexpr float kFailedButtonsSeconds = 0.35f;

    static inline Tween_LCmy* myScript = nullptr;

    // scene data: the level-finish page
    GameObject* AlphaBG = nullptr;
    GameObject* Ttl = nullptr;
    GameObject* TopBar = nullptr;
    GameObject* DownBar = nullptr;
    GameObject* Icon = nullptr;
    GameObject* Panle_LevelBar = nullptr;
    GameObject* Panel_Alpha = nullptr;
    GameObject* Panel_TS = nullptr;
    GameObject* Panel_TD = nullptr;
    GameObject* Panel_CO = nullptr;
    GameObject* Panel_HS = nullptr;
    GameObject* Panel_OD = nullptr;
    GameObject* Panel_MS = nullptr;
    GameObject* Panel_TC = nullptr;
    GameObject* TotalCons_Top = nullptr;
    GameObject* Btn_Home = nullptr;
    GameObject* Share_Btn = nullptr;
    GameObject* Btn_Retry = nullptr;
    GameObject* Btn_Share = nullptr;
    GameObject* Btn_MG = nullptr;
    GameObject* Btn_Next = nullptr;
    GameObject* Btn_like_lc = nullptr;
    GameObject* Btn_Doublereward = nullptr;
    // the level-failed pop-up's buttons (the pop-up is a copy made at the race's start)
    GameObject* Btn_HomeLF = nullptr;
    GameObject* Btn_RetryLF = nullptr;
    GameObject* Btn_MGLF = nullptr;
    GameObject* FreeBtnLF = nullptr;
    GameObject* ShareBtn_Fail = nullptr;

    void LC_In();
    void LCBtn_In();
    void EnableDoubleReward();
    // The level-failed buttons' entry: all at once, in kFailedButtonsSeconds.
    void LFBtn_In();
    // Takes the level-failed buttons found by name under `popup` and hides them (scale 0) for
    // their entry.
    void PrepareLevelFailedButtons(const Transform& popup);

    // engine hooks
    void Awake() override;
    void OnDestroy() override;
};
