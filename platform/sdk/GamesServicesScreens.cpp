/*
 * Builds the games-services windows (account chooser, leaderboard, proven times, achievements)
 * from the default UI controls, on a canvas of their own. Each Show function goes through
 * NewWindow, which closes the window before it, so one is open at a time. No pointer to the open
 * window is kept: it is found again by its canvas name. The other shared state is the chooser's
 * pending cancel, which Close runs if no account was picked. The windows only display what they
 * are given and report clicks through callbacks; to change a page, the caller shows it anew.
 */
#include "platform/sdk/GamesServicesScreens.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

namespace {

// Also the handle of the open window: Close, IsShown and IsAccountChooserShown find it by this
// name, so nothing else in the scene may carry it.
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
// The chooser's cancel while it is shown unanswered: a window that replaces it, or its closing by
// any other way, cancels the sign-in, so the sign-in is always answered.
std::function<void()> s_unanswered;

// The cast is unchecked, so this is only for UI objects, whose transform is a RectTransform.
RectTransform* RectOf(Component* c)
{
    return static_cast<RectTransform*>(c->transform());
}

// A new window with its heading and a CLOSE button (closeText empty: none); returns the window's panel.
Image* NewWindow(const std::string& name, const std::string& heading, const char* closeText = "CLOSE")
{
    // Must come before the new canvas exists, since Close looks the window up by name and would
    // otherwise find the new one. It may also run the cancel of a chooser that is still
    // unanswered.
    GamesServicesScreens::Close();
    Canvas* canvas = DefaultControls::CreateCanvas(kCanvasName, {1280.0f, 720.0f}, GamesServicesScreens::kSortingOrder);
    // Keeps the window, and with it an unanswered sign-in, through a scene change.
    Component::DontDestroyOnLoad(canvas->gameObject());
    Image* backdrop = DefaultControls::CreatePanel(name, canvas->transform(), kBackdrop);
    Image* window = DefaultControls::CreateImage("Window", backdrop->transform(), {760, 620}, kWindow);
    Image* header = DefaultControls::CreateImage("Header", window->transform(), {760, 80}, kHeader);
    // Places are measured from the window's centre. The window is 620 high, so its top edge is at
    // 310, and a header 80 high centred at 270 ends exactly there.
    RectOf(header)->SetAnchoredPosition({0, 270});
    Text* title = DefaultControls::CreateLabel("Title", header->transform(), heading, {700, 70}, {0, 0}, 34, Color::white(),
                          Text::Alignment::MiddleLeft);
    title->bold = true;
    // The account chooser asks for no CLOSE button, as it adds a CANCEL in the same place.
    if (!*closeText)
        return window;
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

// Rows are kRowHeight apart and 6 units lower than that, which leaves the gap between them. Row 0
// is centred at 200 and row 9 at 200 - 9 * 44 = -196, above the bottom button at -265.
Image* AddRow(Transform* window, std::size_t index)
{
    Image* row = DefaultControls::CreateImage("Row" + std::to_string(index), window, {700, kRowHeight - 6.0f}, kRow);
    RectOf(row)->SetAnchoredPosition({0, 200.0f - static_cast<float>(index) * kRowHeight});
    return row;
}

// A button in the window's colours at a place of the window.
Button* WindowButton(Transform* window, const std::string& name, const std::string& label, Vector2 size, Vector2 at,
                     std::function<void()> click)
{
    Button* button = DefaultControls::CreateButton(name, window, label, size);
    RectOf(button)->SetAnchoredPosition(at);
    if (Image* image = button->GetComponent<Image>())
        image->color = kRow;
    if (Text* text = button->GetComponentInChildren<Text>(true))
        text->color = kText;
    button->onClick.AddListener(std::move(click));
    return button;
}

void Empty(Transform* window, const std::string& text)
{
    DefaultControls::CreateLabel("Empty", window, text, {700, 60}, {0, 60}, 26, kDim, Text::Alignment::MiddleCenter);
}

} // namespace

// Asks for an account and answers once: `chosen` with the index into `rows`, or `canceled` when
// the window goes without a choice. The buttons and the pending cancel share one flag for this.
void GamesServicesScreens::ShowAccountChooser(const std::vector<AccountRow>& rows, std::function<void(std::size_t)> chosen,
                                              std::function<void()> canceled)
{
    Image* window = NewWindow("Games_AccountChooser", "Choose an account", "");
    DefaultControls::CreateLabel("Subtitle", window->transform(), "to continue to the game", {700, 40}, {0, 205}, 24, kDim,
                                 Text::Alignment::MiddleLeft);
    // Shared by the buttons, so each runs the callbacks at most once between them.
    auto answered = std::make_shared<bool>(false);
    // Set only after NewWindow has run: the Close in there takes whatever cancel is pending, and
    // would cancel this sign-in before the player saw the window.
    s_unanswered = [answered, canceled] {
        if (*answered)
            return;
        *answered = true;
        if (canceled)
            canceled();
    };
    for (std::size_t i = 0; i < rows.size() && i < kMaxRows - 2; ++i) {
        Button* pick = DefaultControls::CreateButton("Games_Account" + std::to_string(i), window->transform(), "", {700, kRowHeight + 10.0f});
        RectOf(pick)->SetAnchoredPosition({0, 140.0f - static_cast<float>(i) * (kRowHeight + 16.0f)});
        if (Image* image = pick->GetComponent<Image>())
            image->color = kRow;
        DefaultControls::CreateLabel("Name", pick->transform(), rows[i].name, {440, 38}, {-110, 0}, 26, kText,
                                     Text::Alignment::MiddleLeft);
        DefaultControls::CreateLabel("Id", pick->transform(), rows[i].id, {220, 38}, {220, 0}, 20, kDim,
                                     Text::Alignment::MiddleRight);
        // The order matters. The pending cancel is dropped before Close, which would otherwise run
        // it, and `chosen` comes after Close so that a window it opens is not closed again. The
        // flag stops a second click in the same frame, while the closed window's buttons still
        // exist.
        pick->onClick.AddListener([answered, chosen, i] {
            if (*answered)
                return;
            *answered = true;
            s_unanswered = nullptr;
            Close();
            if (chosen)
                chosen(i);
        });
    }
    Button* cancel = DefaultControls::CreateButton("Games_Cancel", window->transform(), "CANCEL", {220, 64});
    RectOf(cancel)->SetAnchoredPosition({0, -265});
    cancel->backButton = true;
    if (Image* image = cancel->GetComponent<Image>())
        image->color = kHeader;
    if (Text* text = cancel->GetComponentInChildren<Text>(true))
        text->color = Color::white();
    // Closing is enough: Close runs the pending cancel, which calls `canceled`.
    cancel->onClick.AddListener([] { Close(); });
}

// Formats minutes, seconds and hundredths: 83.456 s is 8346 hundredths, shown as "1:23.46".
// Rounding once, before the split, carries over properly: 59.999 s gives "1:00.00", not "0:60.00".
// Negative times show as zero, and minutes run on past 59.
std::string GamesServicesScreens::RaceTime(float seconds)
{
    const long hundredths = std::lround(static_cast<double>(std::max(seconds, 0.0f)) * 100.0);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return text;
}

// The rank shown is the position in `rows`, so they must come best first. Without a `provenTimes`
// callback the button to that page is left out.
void GamesServicesScreens::ShowLeaderboard(const std::string& title, const std::vector<ScoreRow>& rows,
                                           std::function<void()> provenTimes)
{
    Image* window = NewWindow("Games_Leaderboard", title);
    if (provenTimes)
        WindowButton(window->transform(), "Games_ProvenTimes", "PROVEN TIMES", {220, 50}, {250, 270},
                     [provenTimes] { provenTimes(); });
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

// Shows one level's page. The buttons only call back; the window itself does not change until the
// caller shows another page. A failed read and an empty board get different messages.
void GamesServicesScreens::ShowProvenTimes(const ProvenTimesPage& page, std::function<void(int)> level,
                                           std::function<void()> bestScore, std::function<void(std::size_t)> ghost)
{
    Image* window = NewWindow("Games_ProvenTimes", "LEVEL " + std::to_string(page.level) + "  proven times");
    Transform* w = window->transform();
    // At least one level, because the two lines below divide by it.
    const int levels = std::max(page.levels, 1);
    // Levels count from 1 and wrap at both ends. With 10 levels, level 1 has (1 + 10 - 2) % 10 + 1
    // = 10 before it, and level 10 has 10 % 10 + 1 = 1 after it.
    const int before = (page.level + levels - 2) % levels + 1;
    const int after = page.level % levels + 1;
    WindowButton(w, "Games_PrevLevel", "<", {50, 50}, {142, 270}, [level, before] { if (level) level(before); });
    WindowButton(w, "Games_NextLevel", ">", {50, 50}, {199, 270}, [level, after] { if (level) level(after); });
    WindowButton(w, "Games_BestScore", "BEST SCORE", {120, 50}, {300, 270}, [bestScore] { if (bestScore) bestScore(); });
    if (!page.read)
        Empty(w, "The proven times could not be read");
    else if (page.rows.empty())
        Empty(w, "No proven times yet");
    // One row fewer than fits, nine, as the tenth place holds the line with the player's own best.
    const std::size_t shown = std::min(page.rows.size(), kMaxRows - 1);
    for (std::size_t i = 0; i < shown; ++i) {
        const ProvenTimeRow& r = page.rows[i];
        Image* row = AddRow(w, i);
        if (r.own)
            row->color = kHeader;
        // The entry's own rank is shown, not its position in the list, and gold goes by that rank
        // too.
        DefaultControls::CreateLabel("Rank", row->transform(), std::to_string(r.rank), {60, 38}, {-310, 0}, 24,
                                     r.rank == 1 ? kGold : kDim, Text::Alignment::MiddleCenter);
        DefaultControls::CreateLabel("Player", row->transform(), r.player, {420, 38}, {-50, 0}, 24, kText, Text::Alignment::MiddleLeft);
        // With ghost buttons the time moves left from 250 to 140, so it ends at 220; the button,
        // 110 wide around 285, begins at 230.
        DefaultControls::CreateLabel("Time", row->transform(), RaceTime(r.seconds), {160, 38}, {ghost ? 140.0f : 250.0f, 0}, 24,
                                     kText, Text::Alignment::MiddleRight);
        if (ghost) {
            // Passes the index into page.rows, which the caller must map back to its entry. A
            // button that reads PICKED still calls back when clicked.
            Button* pick = WindowButton(row->transform(), "Games_Ghost" + std::to_string(i), r.picked ? "PICKED" : "GHOST",
                                        {110, 34}, {285, 0}, [ghost, i] { ghost(i); });
            if (Text* label = pick->GetComponentInChildren<Text>(true)) {
                label->fontSize = 18;
                label->color = r.picked ? kGold : kText;
            }
            // WindowButton paints its buttons in the row colour, which would not stand out on a
            // row, so this one takes the window's colour.
            if (Image* image = pick->GetComponent<Image>())
                image->color = kWindow;
        }
    }
    // The player's own place under the list, also when it is too far down to be listed.
    const std::string own = page.own ? "Your best: #" + std::to_string(page.own->rank) + "  " + RaceTime(page.own->seconds)
                                     : std::string(page.read ? "No proven time of yours on this level yet" : "");
    // Placed where a tenth row would be, at 200 - 9 * 44 = -196. The text is empty when the page
    // could not be read, as the message above already says so.
    DefaultControls::CreateLabel("Own", w, own, {700, 40}, {0, 200.0f - static_cast<float>(kMaxRows - 1) * kRowHeight}, 24,
                                 page.own ? kGold : kDim, Text::Alignment::MiddleCenter);
}

// Lists the first kMaxRows achievements in the order given. Unlocked ones are marked in gold,
// locked ones are dim and show their progress.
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
        // The state goes by the flag, not by the percentage: a locked achievement at 99.6 is
        // rounded and shows "100%", yet stays dim.
        if (a.unlocked)
            std::snprintf(state, sizeof state, "Unlocked");
        else
            std::snprintf(state, sizeof state, "%.0f%%", a.percent);
        DefaultControls::CreateLabel("State", row->transform(), state, {160, 38}, {250, 0}, 24, a.unlocked ? kGold : kDim,
                Text::Alignment::MiddleRight);
    }
}

// Closes the open window, if there is one, and answers a chooser that is still waiting. The second
// part does not depend on the first, so a pending sign-in is cancelled even when its canvas is
// already gone.
void GamesServicesScreens::Close()
{
    // Renamed at once: the object itself goes at the end of the frame, and a window opened in the
    // same frame must not be mistaken for it.
    if (GameObject* canvas = GameObject::Find(kCanvasName)) {
        canvas->name = std::string(kCanvasName) + " (closed)";
        Component::Destroy(canvas);
    }
    // The pending cancel is emptied before it is called. A callback that opens another window gets
    // back here through NewWindow, and must not find the same cancel again.
    if (std::function<void()> cancel = std::exchange(s_unanswered, nullptr))
        cancel();
}

// True for whichever of these windows is open. It turns false as soon as Close has renamed the
// canvas, before the object is destroyed.
bool GamesServicesScreens::IsShown()
{
    return GameObject::Find(kCanvasName) != nullptr;
}

// Needs both a sign-in that still waits for its answer and the chooser's panel under the open
// canvas, looked up by its path.
bool GamesServicesScreens::IsAccountChooserShown()
{
    return s_unanswered != nullptr && GameObject::Find(std::string(kCanvasName) + "/Games_AccountChooser") != nullptr;
}
