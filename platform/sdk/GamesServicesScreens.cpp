#include "platform/sdk/GamesServicesScreens.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cstdio>

namespace {

constexpr const char* kCanvasName = "GamesServicesCanvas";
constexpr Color kBackdrop = Color::FromBytes(0, 0, 0, 170);
constexpr Color kWindow = Color::FromBytes(32, 33, 36, 255);
constexpr Color kHeader = Color::FromBytes(1, 135, 95, 255);
constexpr Color kRow = Color::FromBytes(48, 49, 54, 255);
constexpr Color kText = Color::FromBytes(232, 234, 237, 255);
constexpr Color kDim = Color::FromBytes(154, 160, 166, 255);
constexpr Color kGold = Color::FromBytes(251, 188, 4, 255);
// Rows that fit the window; the rest are left out.
constexpr std::size_t kMaxRows = 10;
constexpr float kRowHeight = 44.0f;

RectTransform* RectOf(Component* c)
{
    return static_cast<RectTransform*>(c->transform());
}

// A new window with its heading and CLOSE button; returns the window's panel.
Image* NewWindow(const std::string& name, const std::string& heading)
{
    GamesServicesScreens::Close();
    Canvas* canvas = DefaultControls::CreateCanvas(kCanvasName, {1280.0f, 720.0f}, GamesServicesScreens::kSortingOrder);
    Component::DontDestroyOnLoad(canvas->gameObject());
    Image* backdrop = DefaultControls::CreatePanel(name, canvas->transform(), kBackdrop);
    Image* window = DefaultControls::CreateImage("Window", backdrop->transform(), {760, 620}, kWindow);
    Image* header = DefaultControls::CreateImage("Header", window->transform(), {760, 80}, kHeader);
    RectOf(header)->SetAnchoredPosition({0, 270});
    Text* title = DefaultControls::CreateLabel("Title", header->transform(), heading, {700, 70}, {0, 0}, 34, Color::white(),
                          Text::Alignment::MiddleLeft);
    title->bold = true;
    Button* close = DefaultControls::CreateButton("Games_Close", window->transform(), "CLOSE", {220, 64});
    RectOf(close)->SetAnchoredPosition({0, -265});
    close->backButton = true;
    if (Image* image = close->GetComponent<Image>())
        image->color = kHeader;
    if (Text* text = close->GetComponentInChildren<Text>(true))
        text->color = Color::white();
    close->onClick.AddListener([] { GamesServicesScreens::Close(); });
    return window;
}

Image* AddRow(Transform* window, std::size_t index)
{
    Image* row = DefaultControls::CreateImage("Row" + std::to_string(index), window, {700, kRowHeight - 6.0f}, kRow);
    RectOf(row)->SetAnchoredPosition({0, 200.0f - static_cast<float>(index) * kRowHeight});
    return row;
}

void Empty(Transform* window, const std::string& text)
{
    DefaultControls::CreateLabel("Empty", window, text, {700, 60}, {0, 60}, 26, kDim, Text::Alignment::MiddleCenter);
}

} // namespace

void GamesServicesScreens::ShowLeaderboard(const std::string& title, const std::vector<ScoreRow>& rows)
{
    Image* window = NewWindow("Games_Leaderboard", title);
    if (rows.empty())
        Empty(window->transform(), "No scores yet");
    for (std::size_t i = 0; i < rows.size() && i < kMaxRows; ++i) {
        Image* row = AddRow(window->transform(), i);
        DefaultControls::CreateLabel("Rank", row->transform(), std::to_string(i + 1), {60, 38}, {-310, 0}, 24, i == 0 ? kGold : kDim,
                Text::Alignment::MiddleCenter);
        DefaultControls::CreateLabel("Player", row->transform(), rows[i].player, {420, 38}, {-50, 0}, 24, kText, Text::Alignment::MiddleLeft);
        DefaultControls::CreateLabel("Score", row->transform(), std::to_string(rows[i].score), {160, 38}, {250, 0}, 24, kText,
                Text::Alignment::MiddleRight);
    }
}

void GamesServicesScreens::ShowAchievements(const std::vector<AchievementRow>& rows)
{
    Image* window = NewWindow("Games_Achievements", "Achievements");
    if (rows.empty())
        Empty(window->transform(), "No achievements");
    for (std::size_t i = 0; i < rows.size() && i < kMaxRows; ++i) {
        Image* row = AddRow(window->transform(), i);
        const AchievementRow& a = rows[i];
        DefaultControls::CreateLabel("Mark", row->transform(), a.unlocked ? "*" : "-", {60, 38}, {-310, 0}, 28, a.unlocked ? kGold : kDim,
                Text::Alignment::MiddleCenter);
        DefaultControls::CreateLabel("Name", row->transform(), a.title, {420, 38}, {-50, 0}, 24, a.unlocked ? kText : kDim,
                Text::Alignment::MiddleLeft);
        char state[32];
        if (a.unlocked)
            std::snprintf(state, sizeof state, "Unlocked");
        else
            std::snprintf(state, sizeof state, "%.0f%%", a.percent);
        DefaultControls::CreateLabel("State", row->transform(), state, {160, 38}, {250, 0}, 24, a.unlocked ? kGold : kDim,
                Text::Alignment::MiddleRight);
    }
}

void GamesServicesScreens::Close()
{
    // Renamed at once: the object itself goes at the end of the frame, and a window opened in the
    // same frame must not be mistaken for it.
    if (GameObject* canvas = GameObject::Find(kCanvasName)) {
        canvas->name = std::string(kCanvasName) + " (closed)";
        Component::Destroy(canvas);
    }
}

bool GamesServicesScreens::IsShown()
{
    return GameObject::Find(kCanvasName) != nullptr;
}
