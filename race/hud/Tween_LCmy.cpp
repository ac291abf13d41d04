/*
 * Plays the entries of the results page and of the level-failed buttons as tweens that start
 * together and are staggered by their delays. Enabling a PageEntry runs LC_In and LCBtn_In on the
 * instance registered in Awake. For a failed race LevelFailEvents calls PrepareLevelFailedButtons
 * and then LFBtn_In, which needs the button fields that the first call fills.
 */
#include "race/hud/Tween_LCmy.h"

#include "game/ui/AlphaScript.h"
#include "game/ui/PageTweens.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

#include <functional>
#include <string_view>

namespace {

void Fade(GameObject* element, float alpha, float seconds)
{
    AlphaScript::AlphFade(element, alpha, seconds, 0.0f, EaseType::Linear, true);
}

// Local x towards `x`: the anchored position of a UI element, the local position otherwise.
void MoveX(GameObject* element, float x, float seconds, float delaySeconds)
{
    if (!element)
        return;
    const TweenOptions options{.durationSeconds = seconds, .delaySeconds = delaySeconds, .ease = EaseType::OutExpo};
    if (dynamic_cast<RectTransform*>(element->transform()))
        Tween::MoveAnchored(*element, TweenAxes::X(x), options);
    else
        Tween::MoveTo(*element, TweenAxes::X(x), options);
}

void Pop(GameObject* element, float delaySeconds, EaseType ease = EaseType::OutElastic, float sizeY = 1.0f)
{
    PageTweens::ScaleTo(element, 1.0f, sizeY, 1.0f, delaySeconds, ease);
}

// Searches depth first and returns the first match, so with duplicate names the earlier branch
// wins. The root's own name is not tested, and null means that nothing matched.
GameObject* FindByName(const Transform& root, std::string_view name)
{
    for (Transform* child : root.children()) {
        if (child->gameObject()->name == name)
            return child->gameObject();
        if (GameObject* found = FindByName(*child, name))
            return found;
    }
    return nullptr;
}

} // namespace

void Tween_LCmy::PageEntry::OnEnable()
{
    if (myScript) {
        myScript->LC_In();
        myScript->LCBtn_In();
    }
}

void Tween_LCmy::Awake()
{
    myScript = this;
}

void Tween_LCmy::OnDestroy()
{
    // An instance that has registered since then stays in place.
    if (myScript == this)
        myScript = nullptr;
}

void Tween_LCmy::LC_In()
{
    if (AlphaBG) {
        AlphaBG->SetActive(true);
        Fade(AlphaBG, 1.0f, 1.0f);
    }
    Fade(Ttl, 1.0f, 2.0f);
    Pop(Ttl, 0.0f, EaseType::OutBounce, 1.1f);
    for (GameObject* bar : {TopBar, DownBar}) {
        Fade(bar, 1.0f, 1.0f);
        MoveX(bar, 0.0f, 1.0f, 0.0f);
    }
    Pop(Icon, 0.75f);
    MoveX(Panle_LevelBar, -110.0f, 1.0f, 0.0f);
    Fade(Panel_Alpha, 1.0f, 1.0f);
    Pop(Panel_TS, 1.0f);
    // Paired with the panels by index, so both arrays must keep the same order and length.
    // Panel_TD slides from 1.2 to 1.7 s and Panel_MS from 2.1 to 2.6 s.
    const float delays[] = {1.2f, 1.5f, 1.7f, 1.9f, 2.1f};
    GameObject* panels[] = {Panel_TD, Panel_CO, Panel_HS, Panel_OD, Panel_MS};
    for (int i = 0; i < 5; ++i)
        MoveX(panels[i], 0.0f, 0.5f, delays[i]);
    Pop(Panel_TC, 2.25f);
    Pop(TotalCons_Top, 2.25f);
}

void Tween_LCmy::LCBtn_In()
{
    Pop(Btn_Home, 2.2f);
    Pop(Share_Btn, 1.9f, EaseType::OutBounce, 1.1f);
    Pop(Btn_Retry, 2.5f);
    Pop(Btn_Share, 2.3f);
    Pop(Btn_MG, 2.2f);
    Pop(Btn_Next, 2.6f);
    Pop(Btn_like_lc, 2.6f);
    // The double-reward button is not scaled in like the others but switched on after its own
    // delay.
    Invoke([this] { EnableDoubleReward(); }, kDoubleRewardDelaySeconds);
}

void Tween_LCmy::EnableDoubleReward()
{
    if (Btn_Doublereward)
        Btn_Doublereward->SetActive(true);
}

void Tween_LCmy::LFBtn_In()
{
    // A failed race offers its way on at once: the buttons pop in together, with no wait, on
    // real time, since the pop-up holds the race still.
    for (GameObject* button : {Btn_HomeLF, Btn_RetryLF, Btn_MGLF, FreeBtnLF, ShareBtn_Fail})
        if (button)
            Tween::ScaleTo(*button, Vector2{1.0f, 1.0f},
                           {.durationSeconds = kFailedButtonsSeconds, .ease = EaseType::OutBack, .ignoreTimeScale = true});
}

void Tween_LCmy::PrepareLevelFailedButtons(const Transform& popup)
{
    // Holds the addresses of the fields, so the loop below can write each button it finds into its
    // member.
    const std::pair<GameObject**, std::string_view> buttons[] = {
        {&Btn_HomeLF, "Btn_HomeLF"}, {&Btn_RetryLF, "Btn_RetryLF"}, {&Btn_MGLF, "Btn_MGLF"},
        {&FreeBtnLF, "FreeBtnLF"},   {&ShareBtn_Fail, "ShareBtn_Fail"}};
    // Runs on each opening: a field is replaced by the button under this pop-up, or by null when
    // there is none, which is why LFBtn_In tests each one. Hiding them again lets the entry
    // replay.
    for (const auto& [field, name] : buttons) {
        *field = FindByName(popup, name);
        PageTweens::HideInstantly(*field);
    }
}
