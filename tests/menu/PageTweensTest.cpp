/*
 * These tests drive the popup, home and mode page animations in simulated time and read the x
 * scale of plain images as the sign of what each animation has done so far. Each element starts at
 * scale zero, so a scale above zero means its turn has come. The game harness moves time only
 * through RunFor, so each check sits at a known moment after the page call before it.
 */
#include "game/ui/Tween_Packsmy.h"
#include "menu/Tween_Menumy.h"
#include "menu/Tween_Modemy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

class PageTweens : public ::testing::Test {
protected:
    GameObject* Element(const char* name)
    {
        GameObject* go = DefaultControls::CreateImage(name, nullptr, {100, 100})->gameObject();
        go->transform()->SetLocalScale(Vector3::zero());
        return go;
    }
    float ScaleX(GameObject* go) const { return go->transform()->localScale().x; }

    GameHarness game;
};

TEST_F(PageTweens, PopupElementsPopInATenthOfASecondApart)
{
    // The static list of delays is checked by itself first; the same spacing is then watched on
    // real elements below.
    const std::vector<float> delays = Tween_Packsmy::Delays(5);
    const std::vector<float> expected = {0.1f, 0.2f, 0.3f + 0.0f, 0.4f, 0.5f};
    ASSERT_EQ(delays.size(), 5u);
    for (std::size_t i = 0; i < delays.size(); ++i)
        EXPECT_NEAR(delays[i], expected[i], 1e-6f);

    auto* packs = GameObject::Create("Pop")->AddComponent<Tween_Packsmy>();
    for (const char* name : {"a", "b", "c", "d", "e"})
        packs->Packs.push_back(Element(name));
    packs->Packs_In();
    // At 0.25 s the delays of 0.1 and 0.2 have passed but 0.3 has not, so the first two elements
    // have started to grow while the third and fifth are still at exactly zero.
    game.RunFor(0.25);
    EXPECT_GT(ScaleX(packs->Packs[0]), 0.0f);
    EXPECT_GT(ScaleX(packs->Packs[1]), 0.0f);
    EXPECT_EQ(ScaleX(packs->Packs[2]), 0.0f);
    EXPECT_EQ(ScaleX(packs->Packs[4]), 0.0f);
    game.RunFor(2.0);
    for (GameObject* element : packs->Packs)
        EXPECT_NEAR(ScaleX(element), 1.0f, 1e-4f);
}

TEST_F(PageTweens, HomeEntryMakesTheFourthTitleLargerAndBringsBackFreeCoins)
{
    auto* home = GameObject::Create("Home")->AddComponent<Tween_Menumy>();
    home->Ttl_1 = Element("Ttl_1");
    home->Ttl_2 = Element("Ttl_2");
    home->Ttl_3 = Element("Ttl_3");
    home->Ttl_4 = Element("Ttl_4");
    home->Btn_FreeCash_social = Element("Btn_FreeCash_social");
    game.RunFor(3.5);  // Start runs the entry once
    EXPECT_NEAR(ScaleX(home->Ttl_4), 1.21f, 1e-4f);
    EXPECT_NEAR(ScaleX(home->Ttl_1), 1.0f, 1e-4f);
    const Image* title = home->Ttl_2->GetComponent<Image>();
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->fillAmount(), 1.0f, 1e-4f);

    home->Menu_Out();
    game.RunFor(2.0);
    EXPECT_NEAR(ScaleX(home->Btn_FreeCash_social), 0.0f, 1e-3f);
    home->Menu_In();
    // The two runs bracket the delay: 2.9 s after Menu_In the button is still hidden, and at 3.1 s
    // it has its full size.
    game.RunFor(2.9);
    EXPECT_NEAR(ScaleX(home->Btn_FreeCash_social), 0.0f, 1e-3f);
    game.RunFor(0.2);
    EXPECT_EQ(ScaleX(home->Btn_FreeCash_social), 1.0f) << "shown at once, 3 s after the return";
}

TEST_F(PageTweens, OpeningTheModePageTwiceRestartsTheButtonsFromZero)
{
    auto* modes = GameObject::Create("Modes")->AddComponent<Tween_Modemy>();
    modes->career = Element("career");
    modes->quickerace = Element("quickerace");
    modes->timeattack = Element("timeattack");
    modes->modesPgeIn();
    game.RunFor(0.9);
    EXPECT_GT(ScaleX(modes->career), 0.0f);
    // No frame runs between this call and the next check, so the reset to zero has to happen
    // inside modesPgeIn itself.
    modes->modesPgeIn();
    EXPECT_EQ(ScaleX(modes->career), 0.0f);
    // The first opening had the button growing by 0.9 s; at 0.5 s after the second it must still
    // be zero.
    game.RunFor(0.5);
    EXPECT_EQ(ScaleX(modes->career), 0.0f) << "waits for its delay again";
    game.RunFor(1.5);
    EXPECT_NEAR(ScaleX(modes->timeattack), 1.0f, 1e-4f);
}

} // namespace
