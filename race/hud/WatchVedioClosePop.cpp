/*
 * Holds the race while the pop-up is enabled and turns the player's answer into a respawn or a
 * failed race. OnEnable and OnDisable take and release the hold, so hiding the pop-up by either
 * path lets the race go on. Update feeds the back key into ClosePop, while a watched video comes
 * back later through ReviveVideoWatched.
 */
#include "race/hud/WatchVedioClosePop.h"

#include "game/ServiceCalls.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/input/InputSystem.h"
#include "race/MyGamemanagermy.h"
#include "race/control/controlHub.h"

void WatchVedioClosePop::Awake()
{
    _inst = this;
}

void WatchVedioClosePop::OnEnable()
{
    if (gameObject()->activeInHierarchy())
        m_hold.Hold();
}

void WatchVedioClosePop::OnDisable()
{
    m_hold.Release();
}

void WatchVedioClosePop::Update()
{
    // The back key answers as NO THANKS does; the race manager's pause never sees it.
    if (!Input::GetKeyDown(Input::backKey))
        return;
    if (InputSystem* input = InputSystem::current())
        input->state().UseKeyDown(Input::backKey);
    ClosePop();
}

void WatchVedioClosePop::Start()
{
    ctrlHub = GameObject::Find("gameScenario");
    outsideControls = ctrlHub ? ctrlHub->GetComponent<controlHub>() : nullptr;
}

void WatchVedioClosePop::OnDestroy()
{
    if (_inst == this)
        _inst = nullptr;
}

void WatchVedioClosePop::WatchVideoToResume()
{
    if (MyGamemanagermy::_inst)
        MyGamemanagermy::_inst->onetimesened = false;
    // The callback captures a handle instead of the raw pointer, because the video can end after
    // this component is gone.
    Handle<WatchVedioClosePop> self(this);
    ServiceCalls::ShowRewardVideoWithCallback([self](bool watched) {
        if (WatchVedioClosePop* pop = self.Get())
            pop->ReviveVideoWatched(watched);
    });
}

void WatchVedioClosePop::ReviveVideoWatched(bool watched)
{
    MyGamemanagermy* manager = MyGamemanagermy::_inst;
    // An unwatched video leaves the pop-up open and the race held, so the player can still answer.
    if (!watched || !manager)
        return;
    if (manager->outsideControls)
        if (GameObject* popup = manager->outsideControls->watchVideoPopUp.Get())
            popup->SetActive(false);
    if (GameObject* bike = GameObject::Find("YOU"))
        bike->SendMessage("AfterFallRespon");
}

void WatchVedioClosePop::ClosePop()
{
    // Only a shown pop-up can be closed: the race fails once.
    if (!gameObject()->activeInHierarchy())
        return;
    // Hiding comes first: it triggers OnDisable, and a repeated call then stops at the check
    // above.
    gameObject()->SetActive(false);
    // Start looks for the hub only once, so one it missed is looked up again here.
    if (!outsideControls)
        outsideControls = controlHub::Find();
    if (outsideControls) {
        outsideControls->watchvedioRespornv = false;
        outsideControls->watchvedoResornCallback = false;
        outsideControls->LevelFailed();
    }
    ServiceCalls::SetReachedPage(AnalyticsHandler_Quorvel::Page::Level_Failed);
    if (MyGamemanagermy::_inst)
        MyGamemanagermy::_inst->onetimesened = false;
    ServiceCalls::ShowLevelFailedInterstitialAd();
}
