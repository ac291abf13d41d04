#pragma once
// The race's standings: orders every racer by its progress along the centre line each time a
// tracker reports, writes the names into the standings texts and the player's place over the
// number of racers ("2/6"), and keeps the player's latest place for the finish.

#include "race/progress/Player.h"

#include "platform/core/Component.h"

#include <vector>

class Text;

class RankManager : public Component {
public:
    static inline RankManager* instance = nullptr;
    // The player's latest 1-based place; kept from race to race until the next ranking.
    static inline int playerFinalRank = 0;

    // scene data
    std::vector<Text*> txtRanks;   // one text per place; must cover every racer
    Text* txtplayerRank = nullptr;
    int totalplayerCount = 0;      // racers, the player included; set by the race manager

    // state: the latest record of every racer, in the order of their first reports
    std::vector<Player> players;

    void SetRank(const Player& player);
    // The racers' names from first to last place, as the last ordering left them.
    const std::vector<const Player*>& standings() const { return m_order; }

    // engine hooks
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowPlace(int place);

    std::vector<const Player*> m_order;
};
