#include "race/progress/RankManager.h"

#include "platform/core/Debug.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

void RankManager::Awake()
{
    instance = this;
}

void RankManager::Start()
{
    std::string text = "players:{";
    for (std::size_t i = 0; i < players.size(); ++i)
        text += (i ? ", " : "") + players[i].ToString();
    Debug::Log(text + "}");
}

void RankManager::OnDestroy()
{
    if (instance == this)
        instance = nullptr;
}

void RankManager::SetRank(const Player& player)
{
    const auto slot = std::find_if(players.begin(), players.end(), [&](const Player& p) { return p.name == player.name; });
    if (slot != players.end())
        *slot = player;
    else
        players.push_back(player);

    // By distance to the segment end, then (stable) by segment: a later segment is ahead; on the
    // same segment the racer nearer its end is; on a full tie the one that reported first.
    m_order.clear();
    for (const Player& p : players)
        m_order.push_back(&p);
    std::stable_sort(m_order.begin(), m_order.end(),
                     [](const Player* a, const Player* b) { return a->distanceToWaypoint < b->distanceToWaypoint; });
    std::stable_sort(m_order.begin(), m_order.end(),
                     [](const Player* a, const Player* b) { return a->activeWaypointIndex > b->activeWaypointIndex; });

    for (std::size_t i = 0; i < m_order.size(); ++i) {
        const int place = static_cast<int>(i) + 1;
        if (i < txtRanks.size() && txtRanks[i] && txtRanks[i]->text != m_order[i]->name)
            txtRanks[i]->text = m_order[i]->name;
        if (m_order[i]->name == "YOU") {
            if (txtplayerRank)
                txtplayerRank->text = std::to_string(place) + "/" + std::to_string(totalplayerCount);
            playerFinalRank = place;
        }
    }
}
