// The start-up screens as a player meets them: the house ad of the base scene says it is an ad
// and gives way to the back key as to its X.

#include "menu/bonus/DailyBonus.h"
#include "menu/bonus/WallClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Text.h"
#include "scenes/SceneCatalog.h"
#include "services/promo/MenuAdHandler_Quorvel.h"
#include "tests/support/GameHarness.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

TEST(StartScreens, TheHouseAdIsMarkedAsAnAdAndTheBackKeyClosesIt)
{
    GameHarness game;
    InputDriver input{game};
    Preferences::SetInt(DailyBonus::kClaimKey, 1);
    Preferences::SetString(DailyBonus::kTimeKey, WallClock::ToText(WallClock::Now()));
    game.Open(SceneCatalog::kBootScene);
    ASSERT_TRUE(game.RunUntilScene("MenuScene"));
    SceneManager::LoadScene("BaseScene");
    ASSERT_TRUE(game.RunUntilScene("BaseScene"));
    MenuAdHandler_Quorvel* handler = MenuAdHandler_Quorvel::Instance;
    ASSERT_TRUE(handler && handler->MenuAd);
    handler->MenuAd->SetActive(true);
    game.RunFrames(1);
    const Transform* label = handler->MenuAd->transform()->Find("AdLabel/Text");
    const Text* text = label ? label->gameObject()->GetComponent<Text>() : nullptr;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "AD");
    input.Hold(KeyCode::Escape);
    game.RunFrames(1);
    input.Release(KeyCode::Escape);
    game.RunFrames(1);
    EXPECT_FALSE(handler->MenuAd->activeSelf()) << "the back key closed the ad";
}
