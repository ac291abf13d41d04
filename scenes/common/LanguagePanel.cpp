/*
 * Builds a pop-up with one button per entry of the text table, two to a row, and a separate button
 * that opens it. The position in the table links a button to its language: button i passes i to
 * OnLanguageSelect. The table is read once, during Build, so TextReader::Instance has to be set
 * before; without it the panel has just its title and Close.
 */
#include "scenes/common/LanguagePanel.h"

#include "game/LanguageSelection.h"
#include "localisation/TextReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/common/MenuUi.h"
#include "scenes/common/UiStyle.h"

#include <string>

namespace {

// Each language's name as its speakers write it, by the table's header name.
struct OwnName {
    const char* header;
    const char* name;
};
constexpr OwnName kOwnNames[] = {
    {"ENGLISH", "English"}, {"HINDI", "हिन्दी"}, {"SPANISH", "Español"},
    {"FRENCH", "Français"}, {"GERMAN", "Deutsch"}, {"PORTUGUESE", "Português"},
};

// Compares the whole header, case included. "GERMAN" gives "Deutsch", while a header missing from
// the list comes back unchanged, so a language new to the table still gets a label.
std::string OwnNameOf(const std::string& header)
{
    for (const OwnName& own : kOwnNames)
        if (header == own.header)
            return own.name;
    return header;
}

constexpr Vector2 kPanelSize{640, 480};
constexpr Vector2 kButtonSize{260, 64};
constexpr float kRowStep = 80.0f;  // canvas units between rows of buttons

} // namespace

LanguageSelection* LanguagePanel::Build(Transform* parent)
{
    GameObject* root = nullptr;
    Image* panel = MenuUi::PopupFrame(root, "LanguageSelection", parent, "LANGUAGE", kPanelSize);
    auto* selection = root->AddComponent<LanguageSelection>();
    // Only the language buttons go on the board; the title and Close are children of the panel.
    GameObject* board = MenuUi::Page("Board", panel->transform());
    selection->Board = board->transform();
    selection->normalColor = UiStyle::kButtonQuiet;
    selection->hilightColor = UiStyle::kButton;

    const Localization::TextReader* reader = Localization::TextReader::Instance;
    const int languages = reader ? static_cast<int>(reader->allLanguages.size()) : 0;
    Handle<LanguageSelection> target(selection);
    for (int i = 0; i < languages; ++i) {
        // Even indexes go left and odd ones right, and i / 2 drops the remainder to give the row:
        // i = 3 lands at x = 145, y = 95 - 80 = 15. Six languages end at -65 - 32 = -97, above
        // Close, whose top is at -180 + 32 = -148.
        const float x = i % 2 == 0 ? -145.0f : 145.0f;
        const float y = 95.0f - kRowStep * static_cast<float>(i / 2);
        Button* button = MenuUi::ActionButton(("Language" + std::to_string(i)).c_str(), board->transform(),
                                              OwnNameOf(reader->allLanguages[static_cast<std::size_t>(i)].name),
                                              kButtonSize, {x, y}, UiStyle::kButtonQuiet, [target, i] {
                                                  if (LanguageSelection* s = target.Get())
                                                      s->OnLanguageSelect(i);
                                              });
        // The first button's plate, already rounded by ActionButton, serves as both pictures, so
        // the normal and highlighted looks differ by colour alone.
        if (i == 0)
            if (const Image* plate = button->GetComponent<Image>())
                selection->normaltx = selection->hilighttx = plate->sprite;
    }
    MenuUi::ActionButton("Close", panel->transform(), "CLOSE", {200, 64}, {0, -kPanelSize.y * 0.5f + 60.0f},
                         UiStyle::kButtonQuiet, [target] {
                             if (LanguageSelection* s = target.Get())
                                 s->OnCloseClick();
                         })
        ->backButton = true;
    root->SetActive(false);
    return selection;
}

void LanguagePanel::AddOpenButton(Transform* panel, float centreX, float centreY, LanguageSelection* languages)
{
    // Build puts the component on the pop-up's root, so activating its object shows backdrop and
    // panel together. A null `languages` is accepted, and the button is still made.
    Handle<GameObject> target(languages ? languages->gameObject() : nullptr);
    MenuUi::ActionButton("Btn_Language", panel, "LANGUAGE", {320, 66}, {centreX, centreY}, UiStyle::kButtonQuiet,
                         [target] {
                             if (GameObject* go = target.Get())
                                 go->SetActive(true);
                         });
}
