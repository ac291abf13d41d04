#pragma once
// The back-key page stack: a page that wants the back key pushes one entry when it opens and
// removes the top entry when it closes; the back key calls the top entry without removing it.

#include "platform/core/Component.h"
#include "services/hub/CallMethod.h"

#include <vector>

class StackManager : public Component {
public:
    // state: the last element is the top
    std::vector<CallMethod> pages;

    // Pushes the entry unless the top entry is already the same page's.
    void Push(CallMethod entry);
    // Removes the top entry, if any.
    void Pop();
    const CallMethod* Top() const { return pages.empty() ? nullptr : &pages.back(); }

    // engine hooks
    // Creation empties the stack and registers it with the native bridge.
    void Awake() override;
    void OnDestroy() override;
};
