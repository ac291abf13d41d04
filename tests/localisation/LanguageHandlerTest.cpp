/*
 * Boots a small game around a four-row language table and checks which language is current, how
 * that choice is stored, and what observers, labels, pictures and the drop-down then show. Each
 * test builds a LanguageGame and calls Boot, which loads the scene holding the table reader and
 * the handler. Tests then change the language through the handler, the selection panel or the
 * drop-down, and read the results back from the controls. The index is static state of
 * LanguageHandler and is also kept in Preferences, so a start that follows another one can depend
 * on what the first stored.
 */
#include "game/LanguageSelection.h"
#include "localisation/ImageObserver.h"
#include "localisation/LanguageHandler.h"
#include "localisation/SelectLanguageHandler.h"
#include "localisation/TextReader.h"
#include "localisation/UITextObserver.h"
#include "platform/core/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/hub/StackManager.h"
#include "services/native/QuorvelLibHandler_Quorvel.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

// Column order gives the language index, not counting the key column: english is 0, Hindi 1 and
// Spanish 2. The first name is padded and in lower case, so the device language "English" finds it
// only if spaces and case are ignored.
const char* const kTable = "KEY\t english \tHindi\tSpanish\n"
                           "PLAY\tPLAY\tखेलें\tJUGAR\n"
                           "CLOSE\tCLOSE\tबंद करें\tCERRAR\n"
                           "SOUND ON\tSOUND ON\tध्वनि चालू\tSONIDO SÍ\n"
                           "SOUND OFF\tSOUND OFF\tध्वनि बंद\tSONIDO NO\n";

// Records every text an observer was handed.
class RecordingObserver : public Observer {
public:
    // One entry per call, in order, so a comparison with a one-element vector also proves that the
    // text was not sent twice.
    std::vector<std::string> received;
    void OnLanguageChanged(const std::string& value) override { received.push_back(value); }
};

// A boot scene with the table and the handler, and a second scene with observers of its own.
struct LanguageGame {
    EngineHarness harness;
    // Register copies this into the engine, so a change made after construction takes effect only
    // when Register runs again, as it does after harness.Restart().
    std::string deviceLanguage = "English";
    // Null until scene 1 has been built. The component belongs to that scene, so the pointer is
    // good only while the scene is loaded.
    RecordingObserver* loadedWithScene = nullptr;

    LanguageGame()
    {
        // The harness already has its first engine when this body runs, so that one is registered
        // directly and the callback serves the engines made later. The callback captures this, so
        // the object must stay where it was built.
        harness.onEngineCreated = [this](Engine& engine) { Register(engine); };
        Register(harness.engine());
    }

    void Register(Engine& engine)
    {
        engine.info().systemLanguage = deviceLanguage;
        engine.scenes().AddToBuild(0, "Boot", [](Scene&) {
            GameObject* go = GameObject::Create("LanguageHandler");
            go->AddComponent<Localization::TextReader>()->multiLanguageTextAsset = kTable;
            go->AddComponent<LanguageHandler>();
            GameObject* hub = GameObject::Create("PluginManager");
            hub->AddComponent<QuorvelLibHandler_Quorvel>();
            hub->AddComponent<StackManager>();
            // The hub carries the back-key stack and has to outlive the change from scene 0 to
            // scene 1.
            Component::DontDestroyOnLoad(hub);
        });
        // The observer is created while the scene is still loading, which is the situation the
        // scene-load test needs.
        engine.scenes().AddToBuild(1, "Second", [this](Scene&) {
            loadedWithScene = GameObject::Create("Loaded")->AddComponent<RecordingObserver>();
            loadedWithScene->key = "PLAY";
        });
    }

    void Boot()
    {
        harness.scenes().LoadScene(0);
        harness.RunFrames(2);
    }
};

TEST(LanguageHandler, FirstStartTakesTheDeviceLanguageAndLaterStartsKeepTheStoredIndex)
{
    LanguageGame game;
    game.Boot();
    EXPECT_TRUE(Preferences::HasKey(LanguageHandler::kLanguageIndexKey)) << "the padded lower-case name matched";
    EXPECT_EQ(LanguageHandler::currentLanguageIndex(), 0);

    // Were the stored index ignored, the second boot would pick Hindi and the index would become
    // 1.
    game.deviceLanguage = "Hindi";
    game.harness.Restart();
    game.Boot();
    EXPECT_EQ(LanguageHandler::currentLanguageIndex(), 0) << "the stored index outlives a new device language";
}

TEST(LanguageHandler, DeviceLanguageChoosesByNameAndAnUnknownOneStoresNothing)
{
    struct Case {
        const char* device;
        int index;
        bool stored;
    };
    // "Unknown" also ends on index 0, but without a stored key, which tells the fallback apart
    // from a real match with the first language. It runs after two cases that did store an index,
    // so each new game has to begin with empty preferences.
    for (const Case& c : {Case{"Hindi", 1, true}, Case{"Spanish", 2, true}, Case{"Unknown", 0, false}}) {
        SCOPED_TRACE(c.device);
        LanguageGame game;
        game.deviceLanguage = c.device;
        // The constructor has already registered an engine with "English"; the restart registers a
        // new one with the case's language before anything has booted.
        game.harness.Restart();
        game.Boot();
        EXPECT_EQ(LanguageHandler::currentLanguageIndex(), c.index);
        EXPECT_EQ(Preferences::HasKey(LanguageHandler::kLanguageIndexKey), c.stored);
    }
}

TEST(LanguageHandler, AStoredIndexOutsideTheTableReadsLanguageZero)
{
    LanguageGame game;
    game.Boot();
    // The table has languages 0 to 2, so 9 is out of range and lookups fall back to language 0.
    LanguageHandler::Instance()->SetLanguageIndex(9);
    EXPECT_EQ(LanguageHandler::GetCurrentLanguageText("PLAY"), "PLAY");
    // The two lookups differ for an unknown key: GetCurrentLanguageText gives an empty text, while
    // Translate hands the key back so that something can still be shown.
    EXPECT_EQ(LanguageHandler::GetCurrentLanguageText("MISSING"), "");
    EXPECT_EQ(LanguageHandler::Translate("MISSING"), "MISSING");
}

TEST(LanguageHandler, SelectingLanguageTwoRedrawsEveryEnabledObserverAndMovesTheHighlight)
{
    LanguageGame game;
    game.Boot();
    // The panel: three buttons under a board, and a text observer beside it.
    GameObject* panel = GameObject::Create("LanguagePanel");
    // The panel stays inactive while it is put together, so its components are enabled only after
    // their board, colours and key have been set.
    panel->SetActive(false);
    GameObject* board = GameObject::Create("Board", panel->transform());
    for (const char* name : {"English", "Hindi", "Spanish"})
        DefaultControls::CreateButton(name, board->transform(), name, {200, 60});
    auto* selection = panel->AddComponent<LanguageSelection>();
    selection->Board = board->transform();
    selection->normalColor = Color::white();
    selection->hilightColor = Color::FromBytes(255, 176, 32);
    Text* title = DefaultControls::CreateText("Title", panel->transform(), "CLOSE", {200, 60});
    auto* close = title->gameObject()->AddComponent<UITextObserver>();
    close->key = "CLOSE";
    auto* recorder = GameObject::Create("Recorder")->AddComponent<RecordingObserver>();
    recorder->key = "PLAY";
    auto* disabled = GameObject::Create("Disabled")->AddComponent<RecordingObserver>();
    disabled->key = "PLAY";
    disabled->SetEnabled(false);
    panel->SetActive(true);
    StackManager* stack = QuorvelLibHandler_Quorvel::Instance->StackManager;
    ASSERT_EQ(stack->pages.size(), 1u) << "the open panel holds the back key";

    // Drops whatever arrived during the set-up, so that the checks below count only the draw
    // caused by the selection.
    recorder->received.clear();
    disabled->received.clear();
    selection->OnLanguageSelect(2);

    EXPECT_EQ(LanguageHandler::currentLanguageIndex(), 2);
    EXPECT_EQ(title->text, "CERRAR");
    EXPECT_EQ(recorder->received, std::vector<std::string>{"JUGAR"});
    EXPECT_TRUE(disabled->received.empty());
    // The buttons were created in table order, so a child's position on the board equals its
    // language index and only child 2 may be highlighted.
    for (int i = 0; i < 3; ++i) {
        const Image* background = board->transform()->GetChild(i)->GetComponent<Image>();
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->color, i == 2 ? selection->hilightColor : selection->normalColor) << "button " << i;
    }

    // Runs the callback that the panel registered on the stack. The size check above matters here,
    // because back() on an empty vector is undefined. Closing the panel must also take its page
    // off the stack.
    stack->pages.back().fun();  // the back key
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(stack->pages.empty());
}

TEST(LanguageHandler, AnImageObserverShowsThePictureOfTheCurrentLanguage)
{
    LanguageGame game;
    game.Boot();
    Image* image = DefaultControls::CreateImage("Words", nullptr, {100, 40});
    auto* observer = image->gameObject()->AddComponent<ImageObserver>();
    observer->targetImg = image;
    // Pictures are matched to languages by position, so they have to be added in table order.
    for (const char* picture : {"words_en", "words_hi", "words_es"})
        observer->sourceSprites.push_back(Sprite{TextureRef{picture}, {100, 40}});
    LanguageHandler::Instance()->SetLanguageIndex(1);
    EXPECT_EQ(image->sprite, observer->sourceSprites[1]);
    LanguageHandler::Instance()->SetLanguageIndex(5);
    EXPECT_EQ(image->sprite, observer->sourceSprites[0]) << "an index beyond the pictures shows language 0's";
}

TEST(LanguageHandler, ObserversEnabledDuringASceneLoadAreDrawnOnceAtItsEnd)
{
    LanguageGame game;
    game.Boot();
    LanguageHandler::Instance()->SetLanguageIndex(1);
    game.harness.scenes().LoadScene(1);
    game.harness.RunFrames(2);
    ASSERT_NE(game.loadedWithScene, nullptr);
    // A draw at enabling and another at the end of the load would leave two entries here.
    EXPECT_EQ(game.loadedWithScene->received, std::vector<std::string>{"खेलें"});

    GameObject* go = GameObject::Create("Later");
    // Keeps the observer from being enabled before it has its key; the SetActive(true) below then
    // triggers the draw, and no frame has to run for it.
    go->SetActive(false);
    auto* later = go->AddComponent<RecordingObserver>();
    later->key = "CLOSE";
    go->SetActive(true);
    EXPECT_EQ(later->received, std::vector<std::string>{"बंद करें"}) << "enabled after the load: drawn at once";
}

TEST(LanguageHandler, EveryMadeLabelFollowsTheLanguageAndWhatTheGameWritesIntoIt)
{
    LanguageGame game;
    game.Boot();
    // No observer is added by hand to either text: following the language comes with the controls
    // that DefaultControls makes.
    Text* button = DefaultControls::CreateButton("Sound", nullptr, "SOUND ON", {200, 60})->GetComponentInChildren<Text>();
    Text* count = DefaultControls::CreateText("Coins", nullptr, "1200", {200, 60});
    LanguageHandler::Instance()->SetLanguageIndex(1);
    EXPECT_EQ(button->text, "ध्वनि चालू");
    EXPECT_EQ(count->text, "1200") << "a text the table does not know stays";

    button->text = "SOUND OFF";
    count->text = "1300";
    // A text written by the game is picked up on the next frame, whereas SetLanguageIndex redraws
    // without one.
    game.harness.RunFrames(1);
    EXPECT_EQ(button->text, "ध्वनि बंद") << "a key the game writes is shown translated";
    EXPECT_EQ(count->text, "1300");
    LanguageHandler::Instance()->SetLanguageIndex(2);
    // The label still knows its key SOUND OFF although it was showing the Hindi text; otherwise
    // this second change would find nothing to look up.
    EXPECT_EQ(button->text, "SONIDO NO");
    EXPECT_EQ(count->text, "1300");
}

} // namespace

namespace {

TEST(LanguageHandler, TheDropDownChoosesByItsCaptionAndAnUnknownCaptionKeepsTheIndex)
{
    LanguageGame game;
    game.Boot();
    LanguageHandler::Instance()->SetLanguageIndex(1);
    // Two captions differ in case from the names in the table, and "Klingon" is not in it at all.
    Dropdown* list = DefaultControls::CreateDropdown("Languages", nullptr, {"english", "Hindi", "SPANISH", "Klingon"},
                                                     {240, 60});
    auto* picker = list->gameObject()->AddComponent<SelectLanguageHandler>();
    picker->dropDownListMultiLanguage = list;
    game.harness.RunFrames(1);
    EXPECT_EQ(list->value(), 1) << "the list opens on the current language";

    struct Case {
        int option;
        int index;
    };
    // The order matters: option 3 is unknown and keeps the index that the case before it set,
    // which is 0. Placed straight after option 2 it would leave 2.
    for (const Case& c : {Case{2, 2}, Case{0, 0}, Case{3, 0}}) {
        list->SetValue(c.option);
        EXPECT_EQ(LanguageHandler::currentLanguageIndex(), c.index) << "option " << c.option;
    }
}

} // namespace
