#pragma once
// The pages and pop-ups of the menu's canvas, each wired to the menu controller's fields: the
// home page, the mode page, the level list, the map page, the store, free coins, settings, the
// exit confirmation, the share pop-up, the coin balance and the daily bonus panel.

#include "scenes/menu/MenuLevelTable.h"

#include <vector>

class GameObject;
class MenuManagermy;
class RewardManager;
class Transform;

namespace MenuPages {

GameObject* BuildHome(MenuManagermy& menu, Transform* parent);
GameObject* BuildModes(MenuManagermy& menu, Transform* parent);
// The fifteen level rows (objects named "0" ... "14"), locked as the scene starts.
GameObject* BuildLevels(MenuManagermy& menu, RewardManager& rewards, const std::vector<MenuLevelTable::Level>& levels,
                        Transform* parent);
// The map page with one map per level under menu.mapsParent, and the level's labels.
GameObject* BuildMap(MenuManagermy& menu, RewardManager& rewards, const std::vector<MenuLevelTable::Level>& levels,
                     Transform* parent);
// The coin balance shown above every page; writes menu.txt_totalcoins.
GameObject* BuildCoinPanel(MenuManagermy& menu, Transform* parent);
// Store, free coins, settings, exit and share pop-ups, all hidden.
void BuildPopups(MenuManagermy& menu, Transform* parent);
// The daily bonus panel (inactive) and its opener.
void BuildDailyBonus(MenuManagermy& menu, Transform* parent);

} // namespace MenuPages
