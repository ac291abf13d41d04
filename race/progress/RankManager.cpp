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

    // A later segment is ahead; on the same segment the racer nearer its end is; on a full tie the
    // one that reported first. A handful of racers, ordered anew each report: an insertion pass
    // that keeps ties in report order and needs no buffer.
    const auto ahead = [](const Player& a, const Player& b) {
        return a.activeWaypointIndex != b.activeWaypointIndex ? a.activeWaypointIndex > b.activeWaypointIndex
                                                              : a.distanceToWaypoint < b.distanceToWaypoint;
    };
    m_order.clear();
    for (const Player& p : players) {
        auto at = m_order.end();
        while (at != m_order.begin() && ahead(p, **(at - 1)))
            --at;
        m_order.insert(at, &p);
    }

    for (std::size_t i = 0; i < m_order.size(); ++i) {
        const int place = static_cast<int>(i) + 1;
        if (i < txtRanks.size() && txtRanks[i] && txtRanks[i]->text != m_order[i]->name)
            txtRanks[i]->text = m_order[i]->name;
        if (m_order[i]->name == "YOU") {
            if (txtplayerRank)
                ShowPlace(place);
            playerFinalRank = place;
        }
    }
}

void RankManager::ShowPlace(int place)
{
    // "2/6", written only when it changed: every tracker reports every frame.
    const std::string shown = std::to_string(place) + "/" + std::to_string(totalplayerCount);
    if (txtplayerRank->text != shown)
        txtplayerRank->text = shown;
}
