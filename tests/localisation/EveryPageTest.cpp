// Every page of the menu and the race, in every language of the table: each text a player can
// see is a key of the table (or built from keys and numbers) and is shown translated, and it fits
// its element when drawn by the game's text rasterizer.
#include "game/DontDestoryV.h"
#include "localisation/LanguageHandler.h"
#include "localisation/TextReader.h"
#include "menu/MenuManagermy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/Collider.h"
#include "platform/sdk/FacebookLoginScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/TextRasterizer.h"
#include "race/MyGamemanagermy.h"
#include "race/progress/TrackPointmy.h"
#include "scenes/SceneCatalog.h"
#include "services/hub/PluginManager.h"
#include "services/native/QuorvelLibHandler_Quorvel.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RaceFinish.h"
#include "platform/input/InputState.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

// Names, keys and translations are all cut by the game's own splitter, so the word-by-word
// comparisons below work on like pieces.
std::vector<std::string> Words(const std::string& text) { return LanguageHandler::FixedWords(text); }

// The names the game's data gives racers and bikes: shown as written in every language.
std::set<std::string> DataNames()
{
    std::set<std::string> names;
    // Finds the names by pattern in the raw text instead of parsing the JSON, so a "name" at any
    // depth counts. An empty name does not match, as the group needs at least one character.
    const std::regex name("\"name\"\\s*:\\s*\"([^\"]+)\"");
    const std::filesystem::path assets = TILTRIDER_SOURCE_DIR "/assets";
    std::vector<std::filesystem::path> files{assets / "bikes.json"};
    for (const auto& entry : std::filesystem::directory_iterator(assets / "levels"))
        files.push_back(entry.path());
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file);
        std::ostringstream read;
        read << in.rdbuf();
        // Kept in a named string because the regex iterators point into it for the whole loop.
        const std::string content = read.str();
        for (auto it = std::sregex_iterator(content.begin(), content.end(), name); it != std::sregex_iterator(); ++it)
            for (const std::string& word : Words((*it)[1].str()))
                names.insert(word);
    }
    return names;
}

// Climbs from the object to its root and puts each parent's name in front, giving
// "Root/Child/Leaf" for the failure messages.
std::string PathOf(const Transform* t)
{
    std::string path = t->gameObject()->name;
    for (const Transform* p = t->parent(); p; p = p->parent())
        path = p->gameObject()->name + "/" + path;
    return path;
}

// Boots the game to the menu, then lets a test bring up one page after another and survey it.
// SurveyAllLanguages switches the language, Check judges each text and CheckClearance compares the
// boxes Check has left in drawn. Findings go into sets instead of failing on the spot, so that one
// run reports them all and a finding met again on a later page is listed once.
class EveryPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        rasterizer = TextRasterizer::Create(TILTRIDER_SOURCE_DIR "/assets", &error);
        ASSERT_TRUE(rasterizer) << error;
        // This is static and outlives the fixture, so it is set before the boot to keep an earlier
        // test's level from leaking in.
        DontDestoryV::currentLevel = 0;
        game.Open(SceneCatalog::kBootScene);
        ASSERT_TRUE(game.RunUntilScene("MenuScene"));
        game.RunFrames(2);
        reader = Localization::TextReader::Instance;
        ASSERT_NE(reader, nullptr);
        // With a single language the translation checks would have nothing to compare and would
        // pass.
        ASSERT_GE(reader->allLanguages.size(), 6u);
    }
    // The time scale is static too, so it is put back even when a failed assertion has ended the
    // test early.
    void TearDown() override { Time::SetTimeScale(1.0f); }

    // Every text under the loaded scenes' roots, shown or hidden.
    std::vector<Text*> Texts()
    {
        std::vector<Text*> texts;
        // The persistent scene's roots are added to the active scene's, as texts that live outside
        // the loaded page are drawn over it all the same.
        std::vector<GameObject*> roots = game.scenes().activeScene().GetRootGameObjects();
        for (GameObject* root : game.world().persistentScene().GetRootGameObjects())
            roots.push_back(root);
        // An explicit stack takes the place of recursion. The order in which texts come out does
        // not matter, since the findings end up in sorted sets.
        std::vector<Transform*> open;
        for (GameObject* root : roots)
            open.push_back(root->transform());
        while (!open.empty()) {
            Transform* t = open.back();
            open.pop_back();
            if (Text* text = t->gameObject()->GetComponent<Text>())
                texts.push_back(text);
            for (Transform* child : t->children())
                open.push_back(child);
        }
        return texts;
    }

    // Surveys the loaded scenes in every language, ending in language 0.
    void SurveyAllLanguages(const std::string& page)
    {
        LanguageHandler* handler = LanguageHandler::Instance();
        ASSERT_NE(handler, nullptr);
        // The texts are first read in language 0, because the English wording is what Check looks
        // up as keys when another language is on.
        handler->SetLanguageIndex(0);
        game.RunFrames(1);
        // Keyed by the text's address, so the page must keep its objects while it is surveyed. A
        // text that appears later gets an empty English string from the lookup below.
        std::map<Text*, std::string> english;
        for (Text* text : Texts())
            english[text] = text->text;
        // Starts at 0, as English must have its keys, its glyphs and its fit as well.
        for (int language = 0; language < static_cast<int>(reader->allLanguages.size()); ++language) {
            handler->SetLanguageIndex(language);
            game.RunFrames(1);
            // Emptied for each language, so that boxes measured in one are not compared with those
            // of another. CheckClearance must therefore run after the loop that fills it.
            drawn.clear();
            for (Text* text : Texts())
                Check(page, language, *text, english[text]);
            CheckClearance(page, language);
        }
        // The next page's actions and its English reading start from language 0 again.
        handler->SetLanguageIndex(0);
        game.RunFrames(1);
    }

    // Runs one text through the checks in turn: its words are keys, its shown words are
    // translated, its font has the characters, and it fits its element. A text that passes the
    // visibility test is also kept in drawn for CheckClearance.
    void Check(const std::string& page, int language, Text& text, const std::string& englishText)
    {
        const Localization::Language& lang = reader->allLanguages[static_cast<std::size_t>(language)];
        const Localization::Language& english = reader->allLanguages[0];
        // A hidden object shows its English key translated once it is enabled.
        const std::string shown = text.gameObject()->activeInHierarchy() ? text.text : LanguageHandler::Translate(englishText);
        if (shown.empty())
            return;
        // Keys are looked up in the English entry whatever language is on, and only the word is
        // stored, so a missing one is listed once and not per language.
        for (const std::string& word : Words(language == 0 ? shown : englishText)) {
            if (!english.HasKey(word) && !IsName(word))
                missingKeys.insert(word);
        }
        // Only texts on show are judged here: a hidden one was put through Translate just above,
        // so it would say nothing about what the page itself displays.
        if (language > 0 && text.gameObject()->activeInHierarchy()) {
            std::set<std::string> values;
            // Translations are cut into words as well, since one entry may hold several and the
            // shown text is compared word by word.
            for (const auto& [key, value] : lang.keyValuePair)
                for (const std::string& word : Words(value))
                    values.insert(word);
            // A word counts as untranslated only if it is an English key that no translation
            // contains. One spelt alike in both languages passes, because it is then among the
            // values.
            for (const std::string& word : Words(shown))
                if (!values.contains(word) && !IsName(word) && english.HasKey(word))
                    untranslated.insert(lang.name + ": \"" + shown + "\" at " + page + " " + PathOf(text.transform()));
        }
        if (rasterizer->MissingGlyphs(shown, text.bold, text.font) > 0)
            boxes.insert(lang.name + ": \"" + shown + "\" at " + page + " " + PathOf(text.transform()));
        // Without a RectTransform there is no box to fit into, so the checks from here on do not
        // apply.
        const auto* rect = dynamic_cast<RectTransform*>(text.transform());
        if (!rect)
            return;
        const Rect r = rect->rect();
        // The casts drop the fraction, so a box 120.9 wide is tested as 120 and the fit errs on
        // the strict side.
        const int w = static_cast<int>(r.width);
        const int h = static_cast<int>(r.height);
        // The checks below use this fitted size, not the text's own, so an overflow means that the
        // text does not fit at the size chosen for its box.
        const int size = rasterizer->FitSize(shown, text.fontSize, text.bold, text.font, w, h);
        if (!rasterizer->WordsFit(shown, size, text.bold, text.font, w))
            broken.insert(lang.name + ": \"" + shown + "\" at " + page + " " + PathOf(text.transform()) + " in " +
                          std::to_string(w) + " wide");
        // Drawing smaller is allowed. These lines are only printed on request and fail nothing.
        if (size < text.fontSize)
            shrunk.insert(lang.name + ": \"" + shown + "\" " + std::to_string(text.fontSize) + " -> " + std::to_string(size));
        // The box is taken at the fitted size, so clearance is judged on the letters as they would
        // be drawn.
        if (text.gameObject()->activeInHierarchy() && Visible(*rect))
            drawn.push_back({DrawnBox(*rect, text, shown, size), rect->parent(), "\"" + shown + "\" " + PathOf(text.transform())});
        if (!rasterizer->Fits(shown, size, text.bold, text.font, w, h)) {
            // Measured again only to put the numbers into the message.
            const TextRasterizer::Size measured = rasterizer->Measure(shown, size, text.bold, text.font, w);
            std::ostringstream line;
            line << lang.name << ": \"" << shown << "\" at " << page << " " << PathOf(text.transform()) << " is "
                 << measured.width << "x" << measured.height << " in " << w << "x" << h;
            overflows.insert(line.str());
        }
    }

    // A drawn element in canvas units: a text's letters as its alignment places them, or an icon.
    struct Drawn {
        Rect box;
        // Compared by address to find siblings.
        const Transform* parent;
        std::string what;
    };
    // An active object can still be hidden by its scale, which is how these tests shut the popups,
    // so the whole chain of parents is checked. One axis near zero is enough to hide it, and a
    // negative scale counts as hidden too.
    static bool Visible(const Transform& t)
    {
        for (const Transform* p = &t; p; p = p->parent())
            if (p->localScale().x < 0.01f || p->localScale().y < 0.01f)
                return false;
        return true;
    }
    // Maps two opposite corners and sorts them again, so the width and height stay positive even
    // if the mapping flips an axis.
    static Rect ToCanvas(const RectTransform& rect, Rect local)
    {
        const Affine2D toCanvas = rect.localToCanvas();
        const Vector2 a = toCanvas.Apply(local.min());
        const Vector2 b = toCanvas.Apply(local.max());
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // Gives the box of the letters, not of the element, which may be far wider than its text. The
    // measured size is capped at the element's own. With x at -100, width 200 and letters 80 wide,
    // the box starts at -100 on the left, -40 centred and 20 on the right.
    Rect DrawnBox(const RectTransform& rect, const Text& text, const std::string& shown, int size)
    {
        const Rect r = rect.rect();
        const TextRasterizer::Size m = rasterizer->Measure(shown, size, text.bold, text.font, static_cast<int>(r.width));
        const float w = std::min(static_cast<float>(m.width), r.width);
        const float h = std::min(static_cast<float>(m.height), r.height);
        // Relies on the alignment values running left, centre, right in groups of three: 4 gives
        // 1, the centre.
        const int column = static_cast<int>(text.alignment) % 3;  // left, centre, right
        const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
        return ToCanvas(rect, {x, r.y + (r.height - h) * 0.5f, w, h});
    }
    // Side by side under one parent, a text and its neighbour (a text or an icon) keep a gap.
    void CheckClearance(const std::string& page, int language)
    {
        constexpr float kGap = 4.0f;  // canvas units
        // The texts are copied in first and the icons follow, so an index below drawn.size() means
        // the same element in both lists. That is what lets i == j leave out a text's comparison
        // with itself. Icons come only second, so two icons are not compared.
        std::vector<Drawn> all = drawn;
        for (GameObject* root : game.scenes().activeScene().GetRootGameObjects())
            CollectIcons(root->transform(), all);
        const std::string lang = reader->allLanguages[static_cast<std::size_t>(language)].name;
        for (std::size_t i = 0; i < drawn.size(); ++i)
            for (std::size_t j = 0; j < all.size(); ++j) {
                // Only siblings are compared, as elements under different parents may lie over
                // each other by design.
                if (i == j || drawn[i].parent != all[j].parent)
                    continue;
                const Rect& a = drawn[i].box;
                const Rect& b = all[j].box;
                // Side by side on one row; elements drawn over each other on purpose (a shadow,
                // the start count's numbers) share their centre.
                const bool sameRow = std::abs(a.center().y - b.center().y) < std::min(a.height, b.height) * 0.5f;
                const bool stacked = std::abs(a.center().x - b.center().x) < 4.0f;
                // The gap is part of the test: if one box ends at 100, a neighbour from 103
                // touches it and one from 104 is clear.
                const bool apart = a.x + a.width + kGap <= b.x || b.x + b.width + kGap <= a.x;
                // Two texts that touch are listed twice, once from each side, as the outer loop
                // visits both.
                if (sameRow && !stacked && !apart)
                    touching.insert(lang + ": " + drawn[i].what + " touches " + all[j].what + " at " + page + " (" +
                                    std::to_string(static_cast<int>(a.x)) + ".." + std::to_string(static_cast<int>(a.x + a.width)) +
                                    " and " + std::to_string(static_cast<int>(b.x)) + ".." +
                                    std::to_string(static_cast<int>(b.x + b.width)) + ")");
            }
    }
    void CollectIcons(Transform* t, std::vector<Drawn>& out)
    {
        // An inactive object makes its whole subtree inactive, so the walk can stop here.
        if (!t->gameObject()->activeInHierarchy())
            return;
        // Only an image with a sprite and no children counts as an icon; one with children is
        // taken as the backing of what it holds.
        if (const Image* image = t->gameObject()->GetComponent<Image>(); image && image->sprite && t->childCount() == 0)
            if (const auto* rect = dynamic_cast<RectTransform*>(t); rect && Visible(*rect))
                out.push_back({ToCanvas(*rect, rect->rect()), rect->parent(), "icon " + PathOf(t)});
        for (Transform* child : t->children())
            CollectIcons(child, out);
    }

    // Texts that are the game's data rather than its words: the racers' and bikes' names.
    bool IsName(const std::string& word) const { return names.contains(word); }

    static std::string List(const std::set<std::string>& lines)
    {
        std::string out;
        for (const std::string& line : lines)
            out += "\n  " + line;
        return out;
    }

    GameHarness game;
    std::unique_ptr<TextRasterizer> rasterizer;
    // Borrowed from the game, set in SetUp once the menu has loaded.
    Localization::TextReader* reader = nullptr;
    // Read from the assets again for each test, as each gets a fresh fixture.
    std::set<std::string> names = DataNames();
    std::set<std::string> missingKeys;
    std::set<std::string> untranslated;
    std::set<std::string> overflows;
    std::set<std::string> broken;  // a word wider than its box: wrapping would cut it inside
    std::set<std::string> touching;  // a text's letters on or against a neighbour's
    std::vector<Drawn> drawn;        // the visible texts of the language being surveyed
    std::set<std::string> shrunk;
    std::set<std::string> boxes;
};

// Opens the pages in an order the game can follow, menu first, then login, then a race to its
// finish, and gives each one time to settle before the survey. The sets are judged only at the
// end.
TEST_F(EveryPage, EveryTextIsInTheTableTranslatedAndFitsInEveryLanguage)
{
    MenuManagermy* menu = MenuManagermy::inst;
    ASSERT_NE(menu, nullptr);
    SurveyAllLanguages("home");
    menu->ButtonName("Career");
    game.RunFor(1.6);
    SurveyAllLanguages("levels");
    menu->ButtonName("BikeSelection");
    game.RunFor(1.6);
    SurveyAllLanguages("garage");
    // Leaves the garage first, so that the popups are surveyed over the page behind it.
    menu->ButtonName("BikeSelectToBack");
    for (const char* popup : {"settings", "freecash"}) {
        menu->ButtonName(popup);
        game.RunFor(2.0);
        SurveyAllLanguages(popup);
        // Both popups are shut whichever was opened, so the next survey does not find the last one
        // still on top.
        MenuManagermy::SetScaleZero(menu->settingsPop);
        MenuManagermy::SetScaleZero(menu->freecash);
    }
    menu->ButtonName("BikeSelection");
    game.RunFor(1.6);
    // The toast and the dialogs below are skipped, not failed, when their handler does not exist;
    // the page underneath is then surveyed again.
    if (PluginManager::Instance)
        PluginManager::Instance->ShowToast("500 Coins Added Successfully");
    game.RunFor(1.2);
    SurveyAllLanguages("toast");
    if (QuorvelLibHandler_Quorvel::Instance)
        QuorvelLibHandler_Quorvel::Instance->ShowAlertDialog("Do you want to exit", "Yes", "No", NativeDialogType::EXITPAGE);
    game.RunFrames(2);
    SurveyAllLanguages("dialog");
    if (QuorvelLibHandler_Quorvel::Instance)
        QuorvelLibHandler_Quorvel::Instance->ShowLoading();
    game.RunFrames(2);
    SurveyAllLanguages("loading");

    FacebookLoginScreen::Show("Tiltrider", {"public_profile", "email", "user_friends"}, nullptr);
    game.RunFrames(2);
    SurveyAllLanguages("social login window");
    // Closed before the scene changes, so that its texts do not turn up in the login survey.
    FacebookLoginScreen::Close();
    SceneManager::LoadScene("LoginScene");
    ASSERT_TRUE(game.RunUntilScene("LoginScene"));
    game.RunFrames(2);
    SurveyAllLanguages("login");

    game.scenes().LoadScene(SceneCatalog::kFirstCareerScene);
    ASSERT_TRUE(game.RunUntilScene("Level01"));
    game.RunFor(1.0);
    SurveyAllLanguages("race");
    // Read only after the level has loaded, and checked, as the steps below call through it.
    MyGamemanagermy* race = MyGamemanagermy::_inst;
    ASSERT_NE(race, nullptr);
    race->PauseBtnClick();
    game.RunFrames(2);
    SurveyAllLanguages("pause");
    // The race has to run again before the finish line can be crossed; the wait after it gives the
    // finish page time to come up.
    race->ButtonClickInGame("resume");
    ASSERT_TRUE(CrossTheFinishLine(game));
    game.RunFor(4.0);
    SurveyAllLanguages("level finish");

    // These are expectations, not assertions, so a failure in one list does not hide the others.
    EXPECT_TRUE(missingKeys.empty()) << missingKeys.size() << " texts have no key in the language table:" << List(missingKeys);
    EXPECT_TRUE(untranslated.empty()) << untranslated.size() << " texts are shown untranslated:" << List(untranslated);
    if (std::getenv("TILTRIDER_LIST_SHRUNK"))
        std::cout << shrunk.size() << " texts drawn smaller to fit:" << List(shrunk) << "\n";
    EXPECT_TRUE(boxes.empty()) << boxes.size() << " texts hold characters their font cannot draw:" << List(boxes);
    EXPECT_TRUE(overflows.empty()) << overflows.size() << " texts overflow their element:" << List(overflows);
    EXPECT_TRUE(broken.empty()) << broken.size() << " texts would break inside a word:" << List(broken);
    EXPECT_TRUE(touching.empty()) << touching.size() << " texts touch a neighbour:" << List(touching);
}

} // namespace

namespace {

// Every control of the menu's pages on screen and clear of its neighbours, at window sizes from
// 800x480 to 3840x2160 and aspects from 4:3 to 21:9, each size reached by resizing the running
// game (as a player drags the window's edge).
TEST_F(EveryPage, EveryControlStaysOnScreenAndClearAtEveryWindowSize)
{
    // Gives access to the input state, through which the test changes the window's size while the
    // game runs.
    InputDriver input{game};
    MenuManagermy* menu = MenuManagermy::inst;
    ASSERT_NE(menu, nullptr);
    GameObject* canvasObject = GameObject::Find("MenuCanvas");
    ASSERT_NE(canvasObject, nullptr);
    const Canvas* canvas = canvasObject->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{1280, 720}, {800, 600}, {800, 480}, {1024, 768}, {1200, 500},
                          {2560, 1080}, {3840, 2160}, {1920, 1080}};
    struct Page {
        const char* name;
        // The actions are dispatched in order. The closing ones must lead back to the home page,
        // since the next entry starts from there: levels needs two steps back, while settings has
        // none and is shut by its scale.
        std::vector<const char*> open;  // dispatched from the home page
        std::vector<const char*> close;
    };
    const Page pages[] = {
        {"home", {}, {}},
        {"modes", {"RaceBtn"}, {"careerToBack"}},
        {"levels", {"Career"}, {"LevelsToBack", "careerToBack"}},
        {"garage", {"HomeToBikeSelection"}, {"BikeSelectToBack"}},
        {"settings", {"settings"}, {}},
    };
    std::set<std::string> faults;
    for (const Page& page : pages) {
        for (const char* action : page.open)
            menu->ButtonName(action);
        game.RunFor(2.5);
        for (const Size& size : sizes) {
            input.state().screenWidth = size.width;
            input.state().screenHeight = size.height;
            // The canvas is read only after these frames, so that the layout has had time to
            // follow the new size.
            game.RunFrames(2);
            // In canvas units, the same as the boxes from ToCanvas, and not in window pixels. It
            // is read again for each size.
            const Vector2 area = canvas->size();
            const std::string at = std::string(page.name) + " at " + std::to_string(size.width) + "x" + std::to_string(size.height);
            std::vector<std::pair<Rect, const Transform*>> controls;
            std::vector<std::string> labels;
            std::vector<Transform*> open{canvasObject->transform()};
            while (!open.empty()) {
                Transform* t = open.back();
                open.pop_back();
                // Skips the whole subtree, so buttons on pages that are switched off are not
                // judged.
                if (!t->gameObject()->activeInHierarchy())
                    continue;
                const auto* rect = dynamic_cast<RectTransform*>(t);
                if (rect && t->gameObject()->GetComponent<Button>() && Visible(*rect)) {
                    const Rect box = ToCanvas(*rect, rect->rect());
                    // Allows one unit of rounding at each edge: a box starting at -0.8 is on
                    // screen, one at -1.2 is not.
                    if (box.x < -1.0f || box.y < -1.0f || box.x + box.width > area.x + 1.0f || box.y + box.height > area.y + 1.0f)
                        faults.insert(at + ": " + PathOf(t) + " is off screen");
                    // The two lists grow together, so one index gives both a control's box and its
                    // label.
                    controls.push_back({box, t->parent()});
                    labels.push_back(PathOf(t));
                }
                for (Transform* child : t->children())
                    open.push_back(child);
            }
            // Overlap is the same from both sides, so each pair is looked at once.
            for (std::size_t i = 0; i < controls.size(); ++i)
                for (std::size_t j = i + 1; j < controls.size(); ++j) {
                    if (controls[i].second != controls[j].second)
                        continue;
                    const Rect& a = controls[i].first;
                    const Rect& b = controls[j].first;
                    // Clear along one axis is enough. Half a unit of overlap is forgiven, so a box
                    // ending at 100.3 is apart from one starting at 100; unlike the texts above,
                    // controls may share an edge.
                    const bool apart = a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f ||
                                       a.y + a.height <= b.y + 0.5f || b.y + b.height <= a.y + 0.5f;
                    if (!apart)
                        faults.insert(at + ": " + labels[i] + " overlaps " + labels[j]);
                }
        }
        // Back to the first size before closing, so that the pages are all opened in the same
        // window.
        input.state().screenWidth = 1280;
        input.state().screenHeight = 720;
        game.RunFrames(2);
        for (const char* action : page.close)
            menu->ButtonName(action);
        // Run after each page, but needed for settings, which has no closing action of its own.
        MenuManagermy::SetScaleZero(menu->settingsPop);
        game.RunFor(1.0);
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:" << List(faults);
}

} // namespace
