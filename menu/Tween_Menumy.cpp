/*
 * Animates the home menu: Start plays Menu_In, which scales the titles, coin panel and buttons up
 * with staggered delays, and Menu_Out scales the titles and buttons back to zero. The free-cash
 * button has no entry tween; a delayed FreeCashBnt call shows it at full size. Awake publishes the
 * instance in myScript and OnDestroy withdraws it.
 */
#include "menu/Tween_Menumy.h"

#include "game/ui/PageTweens.h"
#include "game/ui/ValueTomy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

using PageTweens::ScaleTo;

void Tween_Menumy::Awake()
{
    myScript = this;
}

void Tween_Menumy::Start()
{
    Menu_In();
}

void Tween_Menumy::OnDestroy()
{
    // Another instance may have taken myScript in its own Awake; clearing it without this check
    // would drop that one.
    if (myScript == this)
        myScript = nullptr;
}

void Tween_Menumy::Menu_In()
{
    ScaleTo(Ttl_1, 1.0f, 1.0f, 0.0f, EaseType::OutElastic);
    ScaleTo(Ttl_2, 1.0f, 1.0f, 0.0f, EaseType::OutElastic);
    ScaleTo(Ttl_3, 1.0f, 1.0f, 0.0f, EaseType::OutElastic);
    ScaleTo(Ttl_4, 1.21f, 1.0f, 0.0f, EaseType::OutElastic);
    ValueTomy::FillAmountTo(Ttl_2, 1.0f, 0.5f, 2.0f, EaseType::Linear);
    ValueTomy::FillAmountTo(Ttl_1, 1.0f, 0.5f, 1.0f, EaseType::Linear);
    ValueTomy::FillAmountTo(Ttl_3, 1.0f, 0.5f, 1.0f, EaseType::Linear);
    ValueTomy::FillAmountTo(Ttl_4, 1.0f, 0.5f, 1.0f, EaseType::Linear);
    ScaleTo(Panel_Coins, 1.0f, 1.0f, 3.0f, EaseType::OutElastic);
    ScaleTo(Btn_Ach, 1.0f, 1.0f, 1.5f, EaseType::OutElastic);
    ScaleTo(Btn_SignIn, 1.0f, 1.0f, 1.0f, EaseType::OutElastic);
    ScaleTo(Btn_LB, 1.0f, 1.0f, 1.5f, EaseType::OutElastic);
    ScaleTo(Btn_Store, 1.0f, 1.0f, 1.0f, EaseType::OutElastic);
    ScaleTo(Btn_Set, 1.0f, 1.0f, 1.5f, EaseType::OutElastic);
    ScaleTo(Btn_Mg, 1.0f, 1.0f, 2.0f, EaseType::OutElastic);
    Invoke([this] { FreeCashBnt(); }, kFreeCashDelaySeconds);
}

void Tween_Menumy::Menu_Out()
{
    for (GameObject* button : {Btn_FreeCash_social, Btn_Ach, Btn_SignIn, Btn_LB, Btn_Store, Btn_Set, Btn_Mg})
        ScaleTo(button, 0.0f, 1.0f, 0.2f, EaseType::OutElastic);
    for (GameObject* title : {Ttl_1, Ttl_2, Ttl_3, Ttl_4})
        ScaleTo(title, 0.0f, 1.0f, 0.0f, EaseType::OutElastic);
}

void Tween_Menumy::FreeCashBnt()
{
    if (!Btn_FreeCash_social)
        return;
    Btn_FreeCash_social->SetActive(true);
    // A scale tween still running, such as the one Menu_Out starts, would overwrite the scale set
    // below.
    Tween::Stop(*Btn_FreeCash_social, Tween::Kind::Scale);
    Transform* t = Btn_FreeCash_social->transform();
    t->SetLocalScale({1.0f, 1.0f, t->localScale().z});
}
