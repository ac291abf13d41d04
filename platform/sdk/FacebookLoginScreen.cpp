#include "platform/sdk/FacebookLoginScreen.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <memory>

namespace {

constexpr const char* kCanvasName = "SocialLoginCanvas";
constexpr Color kBackdrop = Color::FromBytes(0, 0, 0, 170);
constexpr Color kWindow = Color::FromBytes(255, 255, 255, 255);
constexpr Color kHeader = Color::FromBytes(24, 119, 242, 255);
constexpr Color kText = Color::FromBytes(28, 30, 33, 255);
constexpr Color kDim = Color::FromBytes(96, 103, 112, 255);
constexpr Color kQuiet = Color::FromBytes(228, 230, 235, 255);

// The words a player reads for a permission.
std::string Describe(const std::string& permission)
{
    if (permission == "public_profile")
        return "your name and profile picture";
    if (permission == "email")
        return "your email address";
    if (permission == "user_friends")
        return "your friends who also play";
    // A permission without a wording of its own is shown by its raw name, so the list never leaves
    // out something that was asked for.
    return permission;
}

RectTransform* RectOf(Component* c)
{
    return static_cast<RectTransform*>(c->transform());
}

// Both buttons share size and height and differ only in x and colours; -150 and 150 with a width
// of 260 leave a gap of 40 between them.
Button* Answer(const char* name, Transform* parent, const char* label, float x, Color plate, Color ink)
{
    Button* button = DefaultControls::CreateButton(name, parent, label, {260, 70});
    RectOf(button)->SetAnchoredPosition({x, -200});
    if (Image* image = button->GetComponent<Image>())
        image->color = plate;
    if (Text* text = button->GetComponentInChildren<Text>(true)) {
        text->color = ink;
        text->bold = true;
    }
    return button;
}

} // namespace

void FacebookLoginScreen::Show(const std::string& application, const std::vector<std::string>& permissions,
                               std::function<void(bool)> answer)
{
    Close();
    Canvas* canvas = DefaultControls::CreateCanvas(kCanvasName, {1280.0f, 720.0f}, kSortingOrder);
    Component::DontDestroyOnLoad(canvas->gameObject());
    Image* backdrop = DefaultControls::CreatePanel("Social_Login", canvas->transform(), kBackdrop);
    Image* window = DefaultControls::CreateImage("Window", backdrop->transform(), {700, 520}, kWindow);
    Image* header = DefaultControls::CreateImage("Header", window->transform(), {700, 90}, kHeader);
    RectOf(header)->SetAnchoredPosition({0, 215});
    Text* title = DefaultControls::CreateLabel("Title", header->transform(), "Log in with your account", {640, 80}, {0, 0},
                                               34, Color::white(), Text::Alignment::MiddleLeft);
    title->bold = true;
    // Each text is one phrase of its own (the application's name, the line, each permission), so
    // the game's language table can translate every one; a sentence put together here could not.
    Text* name = DefaultControls::CreateLabel("Application", window->transform(), application, {620, 40}, {0, 140}, 28,
                                              kText, Text::Alignment::MiddleLeft);
    name->bold = true;
    DefaultControls::CreateLabel("Asking", window->transform(), "will receive:", {620, 40}, {0, 100}, 26, kText,
                                 Text::Alignment::MiddleLeft);
    float y = 55.0f;
    for (const std::string& permission : permissions) {
        DefaultControls::CreateLabel("Bullet", window->transform(), "-", {20, 40}, {-300, y}, 26, kDim,
                                     Text::Alignment::MiddleLeft);
        DefaultControls::CreateLabel("Permission", window->transform(), Describe(permission), {580, 40}, {20, y}, 26,
                                     kDim, Text::Alignment::MiddleLeft);
        y -= 44.0f;
    }
    // One answer only: whichever button is pressed first answers and closes the window.
    auto once = std::make_shared<std::function<void(bool)>>(std::move(answer));
    auto reply = [once](bool accepted) {
        std::function<void(bool)> call = std::move(*once);
        *once = nullptr;
        Close();
        if (call)
            call(accepted);
    };
    Button* cancel = Answer("Social_LoginCancel", window->transform(), "CANCEL", -150, kQuiet, kText);
    cancel->backButton = true;
    cancel->onClick.AddListener([reply] { reply(false); });
    Answer("Social_LoginContinue", window->transform(), "CONTINUE", 150, kHeader, Color::white())
        ->onClick.AddListener([reply] { reply(true); });
}

void FacebookLoginScreen::Close()
{
    // Renamed at once: the object itself goes at the end of the frame, and a window opened in the
    // same frame must not be mistaken for it.
    if (GameObject* canvas = GameObject::Find(kCanvasName)) {
        canvas->name = std::string(kCanvasName) + " (closed)";
        Component::Destroy(canvas);
    }
}

bool FacebookLoginScreen::IsShown()
{
    // False directly after Close, even though the object lasts until the end of the frame, because
    // it no longer has this name.
    return GameObject::Find(kCanvasName) != nullptr;
}
