/*
 * Keeps the entries that answer the back key and publishes itself to QuorvelLibHandler_Quorvel,
 * whose OnBackButton reads pages directly.
 */
#include "services/hub/StackManager.h"

#include "services/native/QuorvelLibHandler_Quorvel.h"

void StackManager::Awake()
{
    pages.clear();
    if (QuorvelLibHandler_Quorvel::Instance)
        QuorvelLibHandler_Quorvel::Instance->StackManager = this;
}

void StackManager::OnDestroy()
{
    if (QuorvelLibHandler_Quorvel::Instance && QuorvelLibHandler_Quorvel::Instance->StackManager == this)
        QuorvelLibHandler_Quorvel::Instance->StackManager = nullptr;
}

void StackManager::Push(CallMethod entry)
{
    // Just the top is compared: a page deeper down may be pushed again, and nameless entries are
    // never treated as duplicates.
    if (!pages.empty() && !entry.pageName.empty() && pages.back().pageName == entry.pageName)
        return;
    pages.push_back(std::move(entry));
}

void StackManager::Pop()
{
    if (!pages.empty())
        pages.pop_back();
}
