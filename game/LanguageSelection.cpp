/*
 * Opening the panel marks the current language's button and pushes one entry on the back-key
 * stack; closing pops the stack and hides the panel. A choice goes to the language handler first,
 * and the highlight is then redrawn from the handler's index, so the panel keeps no selection of
 * its own. With no hub the stack steps are skipped and the rest still works.
 */
#include "game/LanguageSelection.h"

#include "localisation/LanguageHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "services/hub/StackManager.h"
#include "services/native/BridgeManager_Quorvel.h"
#include "services/native/QuorvelLibHandler_Quorvel.h"
#include "services/social/GooglePlayGamesHandler.h"

namespace {

StackManager* Stack()
{
    return QuorvelLibHandler_Quorvel::Instance ? QuorvelLibHandler_Quorvel::Instance->StackManager : nullptr;
}

} // namespace

void LanguageSelection::OnEnable()
{
    HighLightButton();
    StackManager* stack = Stack();
    if (!stack)
        return;
    // Enabled again with its own entry still on top, the panel must not push a second one, or one
    // close would leave an entry behind.
    if (const CallMethod* top = stack->Top(); top && top->pageName == kPageName)
        return;
    // The stack keeps the callback, so it holds a handle and checks it rather than relying on a
    // bare pointer to the panel.
    Handle<LanguageSelection> self(this);
    callMethod = CallMethod{};
    callMethod.MethodType = MethodType::NONPARAMETERIZED;
    callMethod.fun = [self] {
        if (LanguageSelection* panel = self.Get())
            panel->OnCloseClick();
    };
    callMethod.pageName = kPageName;
    stack->Push(callMethod);
}

void LanguageSelection::HighLightButton()
{
    if (!Board)
        return;
    const int current = LanguageHandler::currentLanguageIndex();
    for (int i = 0; i < Board->childCount(); ++i) {
        Image* background = Board->GetChild(i)->GetComponent<Image>();
        if (!background)
            continue;
        const bool selected = i == current;
        // An unset picture leaves the button's own sprite in place; the tint below is applied
        // either way.
        if (const Sprite& picture = selected ? hilighttx : normaltx)
            background->sprite = picture;
        background->color = selected ? hilightColor : normalColor;
    }
}

void LanguageSelection::OnLanguageSelect(int indx)
{
    if (LanguageHandler* handler = LanguageHandler::Instance())
        handler->SetLanguageIndex(indx);
    else
        LanguageHandler::SetCurrentLanguageIndex(indx);
    HighLightButton();
    if (BridgeManager_Quorvel::Instance)
        BridgeManager_Quorvel::Instance->OnSignInEvent(GooglePlayGamesHandler::Instance &&
                                                       GooglePlayGamesHandler::Instance->isSignIn);
}

void LanguageSelection::OnCloseClick()
{
    if (QuorvelLibHandler_Quorvel::Instance)
        if (StackManager* stack = Stack())
            stack->Pop();
    gameObject()->SetActive(false);
}
