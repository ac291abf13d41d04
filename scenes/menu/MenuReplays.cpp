/*
 * Builds the replay page once from the runs kept at that moment, one button per run up to a fixed
 * limit. A press asks ReplayLibrary to start the run's file, then either swaps the menu for the
 * loading page or writes the reason on the status line. That line also carries the hint shown when
 * there are no runs.
 */
#include "scenes/menu/MenuReplays.h"

#include "localisation/LanguageHandler.h"
#include "menu/MenuManagermy.h"
#include "menu/replays/ReplayLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/common/MenuUi.h"
#include "scenes/common/UiStyle.h"

namespace {

// Nine rows run from y 200 down to 200 - 8 * 52 = -216, which keeps them above the status line at
// -300.
constexpr int kMaxRows = 9;
// Rows are 44 tall, so this pitch leaves a gap of 8.
constexpr float kRowHeight = 52.0f;  // canvas units
constexpr float kFirstRowY = 200.0f;

} // namespace

GameObject* MenuReplays::Build(MenuManagermy& menu, Transform* parent)
{
    GameObject* page = MenuUi::BackdropPage("ReplaysPage", parent, "REPLAYS", MenuUi::kPageBackground);
    Transform* p = page->transform();
    MenuUi::MenuButton(menu, "ReplaysToBack", "ReplaysToBack", p, "BACK", {160, 64}, {-545, 310}, UiStyle::kButtonQuiet)
        ->backButton = true;
    Text* status = MenuUi::Label("ReplayStatus", p, "", {1100, 44}, MenuUi::kSmallSize, MenuUi::kMuted, {0, -300});

    const std::vector<ReplayLibrary::Entry> runs = ReplayLibrary::KeptRuns();
    if (runs.empty())
        status->text = LanguageHandler::Translate("No runs yet: every race you ride is kept here, the last one and your best on each level.");
    const Handle<Text> statusLine(status);
    const Handle<MenuManagermy> target(&menu);
    // Runs past the ninth get no button, so the order KeptRuns returns decides which are offered.
    for (std::size_t i = 0; i < runs.size() && i < static_cast<std::size_t>(kMaxRows); ++i) {
        const ReplayLibrary::Entry& run = runs[i];
        const float y = kFirstRowY - kRowHeight * static_cast<float>(i);
        const std::string name = "Replay_" + run.file.stem().string();
        // The action copies the file path, since run refers into a vector that is gone once Build
        // returns. The last run gets the brighter button colour.
        Button* row = MenuUi::ActionButton(name.c_str(), p, run.Line(menu.bikeNames), {1000, 44}, {0, y},
                                           run.lastRun ? UiStyle::kButton : MenuUi::kCard,
                                           [file = run.file, statusLine, target] {
                                               std::string error;
                                               if (MenuManagermy* m = target.Get())
                                                   m->ButtonName("WatchReplay");
                                               if (ReplayLibrary::Watch(file, error)) {
                                                   // The loading page is looked up at the press: the
                                                   // scene builder assigns menu.loadingPage only after
                                                   // this page is built.
                                                   if (MenuManagermy* m = target.Get()) {
                                                       MenuManagermy::SetScaleZero(m->panelSet);
                                                       MenuManagermy::SetScaleOne(m->loadingPage);
                                                   }
                                               } else if (Text* t = statusLine.Get()) {
                                                   t->text = LanguageHandler::Translate("This replay cannot be played:") + " " + error;
                                               }
                                           });
        if (Text* label = row->GetComponentInChildren<Text>())
            label->fontSize = MenuUi::kSmallSize;
    }
    MenuManagermy::SetScaleZero(page);
    return page;
}
