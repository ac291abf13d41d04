#include "services/native/ToastPopupScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "services/hub/PluginManager.h"

void ToastPopupScript::Awake()
{
    GameObject* parent = transform()->parent() ? transform()->parent()->gameObject() : gameObject();
    if (Instance && Instance != this) {
        Destroy(parent);
        return;
    }
    Instance = this;
    DontDestroyOnLoad(parent);
}

void ToastPopupScript::OnEnable()
{
    if (!rectTransform)
        rectTransform = dynamic_cast<RectTransform*>(transform());
}

void ToastPopupScript::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void ToastPopupScript::ShowToast()
{
    if (!PluginManager::Instance || !PluginManager::Instance->toastPopUp)
        return;
    gameObject()->SetActive(true);
    Tween::MoveAnchored(*gameObject(), TweenAxes::Y(kShownY),
                        {.durationSeconds = kSlideSeconds, .delaySeconds = kSlideInDelaySeconds,
                         .ease = EaseType::OutBack, .ignoreTimeScale = true});
    Tween::MoveAnchored(*gameObject(), TweenAxes::Y(kHiddenY),
                        {.durationSeconds = kSlideSeconds, .delaySeconds = kSlideOutDelaySeconds,
                         .ease = EaseType::InBack, .ignoreTimeScale = true});
}

void ToastPopupScript::hidetoast()
{
    gameObject()->SetActive(false);
}
