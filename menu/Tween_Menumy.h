/*
 * Holds the home page's animated objects and the calls that bring them in and out; unassigned
 * objects are skipped.
 */
#pragma once
// The home page's entry and exit animations.

#include "platform/core/Component.h"

class GameObject;

class Tween_Menumy : public Component {
public:
    // Set in Awake and cleared in OnDestroy, so it is null while no menu page exists.
    static inline Tween_Menumy* myScript = nullptr;
    // Equals the coins panel's delay in Menu_In, so both appear together.
    static constexpr float kFreeCashDelaySeconds = 3.0f;

    // scene data
    GameObject* Ttl_1 = nullptr;
    GameObject* Ttl_2 = nullptr;
    GameObject* Ttl_3 = nullptr;
    GameObject* Ttl_4 = nullptr;
    GameObject* Btn_SignIn = nullptr;
    GameObject* Btn_LB = nullptr;
    GameObject* Btn_Ach = nullptr;
    GameObject* Btn_Store = nullptr;
    GameObject* Btn_Set = nullptr;
    GameObject* Btn_Mg = nullptr;
    GameObject* Btn_FreeCash_social = nullptr;
    GameObject* Panel_Coins = nullptr;

    void Menu_In();
    void Menu_Out();
    // Menu_In schedules this; it shows the button at full size without an animation.
    void FreeCashBnt();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
