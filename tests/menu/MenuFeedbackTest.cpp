// What the menu says back when the player presses something: a claim, a purchase and its
// question, the ends of the bike list, a locked level, the browsing garage's SELECT.

#include "game/GroupedNumber.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/hub/PluginManager.h"
#include "tests/menu/MenuFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The helpers are public because the case functions work through a MenuFeedback reference, and a
// test class derived from this one may not reach protected non-static members that way. Press
// wraps the fixture's protected Click for the same reason.
class MenuFeedback : public MenuFixture {
public:
    // Reads the text without asking whether the popup is showing, so an old message still counts
    // until ClearToast empties it.
    static std::string Toast() { return PluginManager::Instance->toastPopUp->GetComponentInChildren<Text>(true)->text; }
    static void ClearToast() { PluginManager::Instance->toastPopUp->GetComponentInChildren<Text>(true)->text.clear(); }
    // Jumps straight to a bike instead of stepping there with the arrows. The index is not
    // checked; the records here hold ten bikes, 0 to 9.
    void Show(int bike)
    {
        menu().currentbike = bike;
        menu().CurrentBikeModer();
    }
    bool Press(const char* name) { return Click(name); }
};

TEST_F(MenuFeedback, EveryPressThatDoesNothingVisibleSaysWhatHappened)
{
    struct Case {
        const char* name;
        int coins, levelsUnlocked;
        std::function<void(MenuFeedback&)> press;
        const char* toast;
    };
    const Case cases[] = {
        {"> on the last bike", 0, 1,
         [](MenuFeedback& t) {
             // ButtonName runs the action at once, while Press waits for the page animation and
             // then clicks the real button.
             t.menu().ButtonName("HomeToBikeSelection");
             t.Show(9);
             t.menu().ButtonName("Nextbike");
         },
         "This is the last bike"},
        {"< on the first bike", 0, 1,
         [](MenuFeedback& t) {
             t.menu().ButtonName("HomeToBikeSelection");
             t.Show(0);
             t.menu().ButtonName("priviousBike");
         },
         "This is the first bike"},
        {"a locked level", 0, 3,
         [](MenuFeedback& t) {
             t.menu().ButtonName("RaceBtn");
             t.menu().ButtonName("Career");
             // Buttons count from 0 and the message from 1: button 5 is the sixth level, which
             // opens once level 5 is finished. A failed ASSERT leaves only this function, so the
             // toast is still compared afterwards.
             ASSERT_TRUE(t.Press("5"));
         },
         "Finish level 5 in the top three to unlock"},
        {"a purchase confirmed", 45000, 1,
         [](MenuFeedback& t) {
             t.menu().ButtonName("HomeToBikeSelection");
             t.Show(1);
             ASSERT_TRUE(t.Press("btnBuy"));
             EXPECT_TRUE(Shown(t.menu().buyConfirm));
             EXPECT_EQ(t.menu().txt_confirmBike->text, t.menu().bikeNames[1]);
             EXPECT_EQ(t.menu().txt_confirmPrice->text, "30,000");
             // The balance is what would be left after paying: 45,000 - 30,000 = 15,000.
             EXPECT_EQ(t.menu().txt_confirmBalance->text, "15,000");
             EXPECT_EQ(record().myGameCoins, 45000) << "nothing paid before the answer";
             ASSERT_TRUE(t.Press("Btn_ConfirmBuy"));
             EXPECT_EQ(record().myGameCoins, 15000);
         },
         "Bike bought"},
        {"a purchase cancelled", 45000, 1,
         [](MenuFeedback& t) {
             t.menu().ButtonName("HomeToBikeSelection");
             t.Show(1);
             ASSERT_TRUE(t.Press("btnBuy"));
             ASSERT_TRUE(t.Press("Btn_CancelBuy"));
             EXPECT_FALSE(Shown(t.menu().buyConfirm));
             EXPECT_EQ(record().myGameCoins, 45000);
         },
         ""},
        {"a purchase the coins do not reach", 29999, 1,
         [](MenuFeedback& t) {
             t.menu().ButtonName("HomeToBikeSelection");
             t.Show(1);
             // One coin short of the 30,000 price, so the refusal comes at once and the question
             // is never put.
             ASSERT_TRUE(t.Press("btnBuy"));
             EXPECT_FALSE(Shown(t.menu().buyConfirm));
         },
         "Not enough coins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRecord(c.coins, c.levelsUnlocked, {});
        Reopen();
        // Emptied after the reopening and just before the press, so an older message cannot pass
        // for this case's. It also lets the cancelled purchase expect an empty text, meaning
        // nothing was said.
        ClearToast();
        c.press(*this);
        EXPECT_EQ(Toast(), c.toast);
    }
}

TEST_F(MenuFeedback, TheDailyClaimSaysWhatItPaid)
{
    // SetUp stores a claim made just now. Removing both keys undoes that, and the menu has to be
    // reopened to offer the first day again.
    Preferences::DeleteKey(DailyBonus::kClaimKey);
    Preferences::DeleteKey(DailyBonus::kTimeKey);
    Reopen();
    ClearToast();
    ASSERT_TRUE(Click("ClaimDay0"));
    EXPECT_EQ(Toast(), "500 Coins Added Successfully");
}

TEST_F(MenuFeedback, TheBrowsingGarageOffersSelectForAnOwnedBikeNotRidden)
{
    // Bikes 0 and 2 are owned and SetRecord selects bike 0, which gives one bike for each state:
    // ridden, for sale, and owned but not ridden.
    SetRecord(0, 1, {}, {1, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    Reopen();
    menu().ButtonName("HomeToBikeSelection");
    struct Case {
        int bike;
        bool select;
        const char* state;
    };
    for (const Case& c : {Case{0, false, "SELECTED"}, Case{1, false, "FOR SALE"}, Case{2, true, "OWNED"}}) {
        Show(c.bike);
        EXPECT_EQ(Shown(menu().btnSelect), c.select) << c.bike;
        EXPECT_EQ(menu().txt_bikeState->text, c.state) << c.bike;
    }
    // Acts on bike 2, which the last case above left on display, so the order of the cases
    // matters.
    ASSERT_TRUE(Click("btnSelect"));
    EXPECT_EQ(record().selectedbike, 2);
    EXPECT_EQ(menu().txt_bikeState->text, "SELECTED");
    EXPECT_FALSE(Shown(menu().btnSelect));
    // On the way to a race the ride button takes the bike; there is no SELECT.
    menu().ButtonName("BikeSelectToBack");
    menu().ButtonName("RaceBtn");
    menu().ButtonName("quickRace");
    // Bike 0 is now owned but not ridden, the very state that offers SELECT when browsing, so its
    // absence here comes from the race route.
    Show(0);
    EXPECT_FALSE(Shown(menu().btnSelect));
}

// The hint over the lit garage: light text on a dark backing of its own, at a readable size.
TEST_F(MenuFeedback, TheGarageHintReadsOnItsOwnBacking)
{
    // Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted. The
    // weights add up to 1, so black gives 0 and white gives 1.
    const auto luminance = [](Color c) {
        const auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    GameObject* hint = GameObject::Find("DragHint");
    ASSERT_NE(hint, nullptr);
    const Image* backing = hint->GetComponent<Image>();
    const Text* text = hint->GetComponentInChildren<Text>(true);
    ASSERT_TRUE(backing && text);
    EXPECT_EQ(text->text, "Drag to turn the bike");
    // The contrast below uses the backing's colour alone and ignores its alpha, so it only means
    // something if little of the garage shows through.
    EXPECT_GE(backing->color.a, 0.8f);
    const float light = luminance(text->color), dark = luminance(backing->color);
    // White on black would give 1.05 / 0.05 = 21. Taking the larger value first makes the ratio
    // independent of which colour is lighter.
    EXPECT_GE((std::max(light, dark) + 0.05f) / (std::min(light, dark) + 0.05f), 7.0f) << "contrast";
    EXPECT_GE(text->fontSize, 24);
}

} // namespace
