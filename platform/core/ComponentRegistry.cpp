/*
 * Keeps each kind's list sorted by order, so a binary search finds an object's run of entries and
 * a short scan finds the component in it. Remove needs the kind and order given to Add. Both shift
 * entries, so neither may run while a View of that kind is being walked.
 */
#include "platform/core/ComponentRegistry.h"

#include <algorithm>

namespace {

bool OrderBefore(const ComponentRegistry::Entry& e, std::uint64_t order)
{
    return e.order < order;
}

} // namespace

void ComponentRegistry::Add(std::type_index kind, Component* component, std::uint64_t order)
{
    std::vector<Entry>& list = m_lists[kind];
    // Objects go live mostly in creation order, so the common case appends.
    auto at = list.empty() || list.back().order <= order ? list.end()
                                                         : std::lower_bound(list.begin(), list.end(), order, OrderBefore);
    for (auto it = std::lower_bound(list.begin(), list.end(), order, OrderBefore); it != list.end() && it->order == order;
         ++it)
        if (it->component == component)
            return;
    // Components of one object share an order and keep the order of adding: in 1, 2, 2, 5 a new 2
    // goes before the 5.
    while (at != list.end() && at->order == order)
        ++at;
    list.insert(at, Entry{order, component});
}

void ComponentRegistry::Remove(std::type_index kind, Component* component, std::uint64_t order)
{
    const auto found = m_lists.find(kind);
    if (found == m_lists.end())
        return;
    std::vector<Entry>& list = found->second;
    for (auto it = std::lower_bound(list.begin(), list.end(), order, OrderBefore); it != list.end() && it->order == order;
         ++it)
        if (it->component == component) {
            list.erase(it);
            return;
        }
}
