// The small effects placed in a race scene: the pointer over the player's bike, the scrolling
// finish band, the flashing screen, the drifting clouds and the one-shot trigger.

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "race/hud/ColorChange.h"
#include "race/hud/MaterialOffSet.h"
#include "race/hud/ObjectMove.h"
#include "race/hud/TopPointerFollow.h"
#include "race/progress/AdTrigger.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

TEST(RaceEffects, EachEffectIsPlacedAndRuns)
{
    GameHarness game;
    game.Open(SceneCatalog::kFirstCareerScene);
    game.RunFrames(2);
    GameObject* you = GameObject::Find("YOU");
    ASSERT_NE(you, nullptr);

    // The pointer hovers over the bike and follows it over the ground.
    GameObject* pointer = GameObject::Find("TopPointer");
    ASSERT_NE(pointer, nullptr);
    const TopPointerFollow* follow = pointer->GetComponent<TopPointerFollow>();
    ASSERT_NE(follow, nullptr);
    ASSERT_EQ(follow->myFocus, you);
    const float height = pointer->transform()->position().y;
    EXPECT_GT(height, you->transform()->position().y + 1.5f);
    you->transform()->SetPosition(you->transform()->position() + Vector3{3.0f, 0.0f, 0.0f});
    game.RunFrames(60);
    const Vector3 over = you->transform()->position() - pointer->transform()->position();
    EXPECT_LT(Vector3(over.x, 0.0f, over.z).magnitude(), 0.05f);
    EXPECT_FLOAT_EQ(pointer->transform()->position().y, height);

    // The finish band's texture scrolls; the screen changes colour; the clouds drift.
    GameObject* band = GameObject::Find("FinishBanner/ChequerBand");
    ASSERT_NE(band, nullptr);
    const MaterialOffSet* scroll = band->GetComponent<MaterialOffSet>();
    ASSERT_NE(scroll, nullptr);
    const MeshRenderer* bandLook = band->GetComponent<MeshRenderer>();
    ASSERT_NE(bandLook, nullptr);
    const float offset = bandLook->material.mainTextureOffset.x;
    GameObject* screen = GameObject::Find("FinishBanner/StartScreen/Screen");
    ASSERT_NE(screen, nullptr);
    const ColorChange* flash = screen->GetComponent<ColorChange>();
    const MeshRenderer* screenLook = screen->GetComponent<MeshRenderer>();
    ASSERT_TRUE(flash && screenLook);
    ASSERT_TRUE(flash->Is_Mesh);
    const Color before = screenLook->material.color;
    GameObject* clouds = GameObject::Find("Clouds");
    ASSERT_NE(clouds, nullptr);
    const ObjectMove* drift = clouds->GetComponent<ObjectMove>();
    ASSERT_NE(drift, nullptr);
    const float cloudsZ = clouds->transform()->position().z;
    game.RunFrames(60);
    EXPECT_NEAR(bandLook->material.mainTextureOffset.x - offset, scroll->Xoffset * 1.0f, 0.02f) << "one second of scrolling";
    EXPECT_FALSE(screenLook->material.color == before);
    EXPECT_NEAR(clouds->transform()->position().z - cloudsZ, drift->timeToReachTarget, 0.05f);

    // The one-shot trigger lies across the road and goes out when the player passes.
    GameObject* trigger = GameObject::Find("AdTrigger");
    ASSERT_NE(trigger, nullptr);
    const BoxCollider* box = trigger->GetComponent<BoxCollider>();
    AdTrigger* once = trigger->GetComponent<AdTrigger>();
    BoxCollider* frame = you->GetComponent<BoxCollider>();
    ASSERT_TRUE(box && once && frame);
    ASSERT_TRUE(box->isTrigger());
    once->OnTriggerEnter(*frame);
    EXPECT_FALSE(trigger->activeSelf());
}
