#pragma once
// The career levels' laps, racer counts and coin rewards by finishing place, and the star
// objects of the level rows: lights the earned stars and fills the map page's labels. A
// companion of the menu controller on the same object.

#include "platform/core/Component.h"

#include <cstdint>
#include <vector>

class GameObject;
class Text;

class RewardManager : public Component {
public:
    // Coins of one level by finishing place: entry 0 for first place, 1 for second, ...
    struct LvlWiseReward {
        std::vector<std::int32_t> LvlRewrsa;
    };
    // The star objects of one level row, in order.
    struct stars {
        std::vector<GameObject*> ActiveStars;
    };

    static inline RewardManager* inst = nullptr;

    // scene data, one entry per career level
    std::vector<std::int32_t> totalLpas;
    std::vector<std::int32_t> totalracers;
    std::vector<LvlWiseReward> levelRewards;
    std::vector<stars> winstars;
    // map page labels
    std::vector<Text*> txt_lvlrewards;  // reward by place
    Text* txt_maxReward = nullptr;
    Text* txt_totalLaps = nullptr;
    Text* txt_totalRacers = nullptr;

    // working copy of the earned stars of the unlocked levels
    std::vector<std::int32_t> starstoGet;

    // Switches on as many star objects of each unlocked level as the player earned there
    // (never off). Unlocked levels beyond the rows of the list are left out.
    void MenuStarssystem();
    // Fills the map page's labels for DontDestoryV::currentLevel; a level without data leaves
    // them as they are.
    void LvlRewardInfo();

    void Awake() override;
    void OnDestroy() override;
};
