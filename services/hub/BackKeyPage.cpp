/*
 * Push and pop both go through the stack held by the native library handler; without a handler or
 * a stack, neither does anything.
 */
#include "services/hub/BackKeyPage.h"

#include "platform/core/GameObject.h"
#include "services/hub/StackManager.h"
#include "services/native/QuorvelLibHandler_Quorvel.h"

namespace {

StackManager* Stack()
{
    return QuorvelLibHandler_Quorvel::Instance ? QuorvelLibHandler_Quorvel::Instance->StackManager : nullptr;
}

} // namespace

void BackKeyPage::OnEnable()
{
    if (StackManager* stack = Stack()) {
        CallMethod entry;
        entry.MethodType = MethodType::NONPARAMETERIZED;
        entry.fun = onBack ? onBack : [] {};
        entry.pageName = gameObject()->name;
        stack->Push(std::move(entry));
    }
}

void BackKeyPage::OnDisable()
{
    StackManager* stack = Stack();
    // The page name identifies the entry, so an entry on top with a different name is left alone.
    if (stack && stack->Top() && stack->Top()->pageName == gameObject()->name)
        stack->Pop();
}
