/*
 * Lays a viewer's controls over a replayed race. Start makes the one-time changes to the scene:
 * the camera, the text band and new actions for the race's buttons. Each LateUpdate then keeps
 * unwanted buttons and the pause pop-up shut, reads the keys and writes the status line from
 * ReplayPlayer::current, whose paused, speed and Skip are its only hold on playback. Leaving and
 * watching again both load a scene and set m_leaving, after which LateUpdate and the retry and
 * home buttons do nothing.
 */
#include "race/replay/ReplayViewer.h"

#include "game/LoadingBar.h"
#include "localisation/LanguageHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/MyGamemanagermy.h"
#include "race/replay/ReplayCamera.h"
#include "race/replay/ReplayPlayer.h"
#include "race/replay/ReplayScenes.h"

#include <string>

namespace {

std::string Tr(const char* key)
{
    return LanguageHandler::Translate(key);
}

// The replay's band along the bottom of the 1280 x 720 canvas: its centre and size, canvas units.
constexpr Vector2 kBandAt{0.0f, -312.0f};
// Measured from the canvas centre, a height of 96 around -312 reaches from -264 down to -360, the
// bottom edge of the 720 units.
constexpr Vector2 kBandSize{1280.0f, 96.0f};
constexpr Color kBandColour{0.0f, 0.0f, 0.0f, 0.55f};

// Makes an empty line of text for ShowStatus or BuildTexts to fill. It takes no raycasts, so it
// does not catch clicks meant for a button.
Text* Line(const char* name, Transform* parent, Vector2 at, Vector2 size, int fontSize, Color colour)
{
    Text* t = DefaultControls::CreateText(name, parent, "", size);
    t->fontSize = fontSize;
    t->color = colour;
    t->alignment = Text::Alignment::MiddleCenter;
    t->bold = true;
    t->raycastTarget = false;
    static_cast<RectTransform*>(t->transform())->SetAnchoredPosition(at);
    return t;
}

} // namespace

void ReplayViewer::Start()
{
    // Without a main camera the C key and the camera's name in the status line drop out, and the
    // rest works on.
    if (Camera* camera = Camera::main())
        m_camera = camera->gameObject()->AddComponent<ReplayCamera>();
    BuildTexts();
    HideRaceControls();
    TakeOverRacePopups();
}

void ReplayViewer::BuildTexts()
{
    GameObject* canvas = GameObject::Find("RaceCanvas");
    if (!canvas)
        return;
    Transform* root = canvas->transform();
    // A band along the bottom, where the race's touch buttons were: the HUD and the start
    // countdown keep the top and the middle of the screen.
    Image* band = DefaultControls::CreateImage("ReplayBand", root, kBandSize, kBandColour);
    band->raycastTarget = false;
    static_cast<RectTransform*>(band->transform())->SetAnchoredPosition(kBandAt);
    // The status line covers -312 to -272 and the help line -350 to -318, so both fit in the band
    // without touching.
    m_status = Line("ReplayStatus", root, {0, kBandAt.y + 20.0f}, {1200, 40}, 28, Color::white());
    m_help = Line("ReplayHelp", root, {0, kBandAt.y - 22.0f}, {1260, 32}, 20, Color{1.0f, 1.0f, 1.0f, 0.8f});
    m_keyHelp = KeyHelp();
    m_help->text = m_keyHelp;
}

std::string ReplayViewer::KeyHelp()
{
    // The key names and the 5 s are written out here, so they must change together with ReadKeys
    // and kSkipSeconds.
    return "SPACE " + Tr("pause") + "   S " + Tr("slow motion") + "   \xe2\x86\x92 " + Tr("skip 5 s") + "   C " +
           Tr("camera (mouse drag turns it)") + "   R " + Tr("watch again") + "   ESC " + Tr("leave");
}

void ReplayViewer::HideRaceControls()
{
    for (const char* name : {"Btn_Back", "Btn_RearBrake", "Btn_Forward", "Btn_Restart"})
        if (GameObject* button = GameObject::Find(name))
            button->SetActive(false);
}

// Sorts the canvas's buttons by name: retry, home and pause get replay actions, Btn_Close keeps
// its own, and the others go to m_notOffered to be hidden. A button newly added to the canvas
// therefore stays hidden in replays until it gets a case here.
void ReplayViewer::TakeOverRacePopups()
{
    GameObject* canvas = GameObject::Find("RaceCanvas");
    if (!canvas)
        return;
    // The listeners hold a handle instead of this, so a click that comes after the viewer has gone
    // finds null.
    const Handle<ReplayViewer> self(this);
    // true takes in inactive buttons too, since pages not yet shown hold some of these.
    for (Button* button : canvas->GetComponentsInChildren<Button>(true)) {
        const std::string& name = button->gameObject()->name;
        if (name == "Btn_RetryLF" || name == "Btn_Retry") {
            // The race's own action has to go first, or it would run along with the new one.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([self] {
                ReplayViewer* viewer = self.Get();
                if (viewer && ReplayPlayer::current && !viewer->m_leaving)
                    viewer->WatchAgain(*ReplayPlayer::current);
            });
        } else if (name == "Btn_HomeLF" || name == "Btn_Home") {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([self] {
                if (ReplayViewer* viewer = self.Get(); viewer && !viewer->m_leaving)
                    viewer->Leave();
            });
        } else if (name == "Btn_Pause") {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([] {
                if (ReplayPlayer* player = ReplayPlayer::current)
                    player->paused = !player->paused;
            });
        } else if (name != "Btn_Close") {
            m_notOffered.emplace_back(button->gameObject());
        }
    }
}

// The keys come before the status, so a pause shows in the frame it was pressed. ReadKeys may
// start a scene load, hence the second look at m_leaving.
void ReplayViewer::LateUpdate()
{
    ReplayPlayer* player = ReplayPlayer::current;
    if (!player || m_leaving)
        return;
    // Repeated every frame because the race's own code may show these buttons again.
    for (const Handle<GameObject>& button : m_notOffered)
        if (GameObject* go = button.Get(); go && go->activeSelf())
            go->SetActive(false);
    // The replay has its own pause; the race's pause pop-up stays shut.
    if (const MyGamemanagermy* manager = MyGamemanagermy::_inst; manager && manager->PausePopUp &&
                                                                 manager->PausePopUp->activeSelf())
        manager->PausePopUp->SetActive(false);
    ReadKeys(*player);
    if (!m_leaving)
        ShowStatus(*player);
}

// Leaving and watching again return at once, so another key pressed in the same frame does not act
// on a replay that is going.
void ReplayViewer::ReadKeys(ReplayPlayer& player)
{
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Backspace)) {
        Leave();
        return;
    }
    if (Input::GetKeyDown(KeyCode::R)) {
        WatchAgain(player);
        return;
    }
    if (Input::GetKeyDown(KeyCode::Space))
        player.paused = !player.paused;
    // Any speed below 1 goes back to 1; from 1 up it drops to 0.25.
    if (Input::GetKeyDown(KeyCode::S))
        player.speed = player.speed < 1.0f ? 1.0f : ReplayPlayer::kSlowMotion;
    if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::Tab))
        player.Skip(kSkipSeconds);
    if (m_camera && Input::GetKeyDown(KeyCode::C))
        m_camera->NextMode();
}

void ReplayViewer::ShowStatus(const ReplayPlayer& player)
{
    // Everything the replay says stays in its band: the race's own pop-ups (the finish page, the
    // level-failed page) come up in the middle at the end, as they did in the race.
    if (m_status) {
        const ReplayFile& replay = player.replay();
        const ReplayScenes::RaceScene* scene = ReplayScenes::Find(replay.sceneIndex);
        // Divergence is tested first, so a replay that has both diverged and ended reports the
        // mismatch.
        std::string line = player.diverged() ? Tr("THIS REPLAY NO LONGER MATCHES THE RACE")
                           : player.done()   ? Tr("END OF REPLAY")
                                             : Tr("REPLAY");
        line += "   " + LanguageHandler::TranslateText(scene ? scene->title : replay.sceneName) + "   " +
                ReplayFile::ClockText(replay.RaceClock(player.physicsSecondsPlayed())) + " / " +
                ReplayFile::ClockText(replay.RaceLength());
        // Only one state is named, the strongest: a replay paused during slow motion reads PAUSED.
        const bool playing = !player.diverged() && !player.done();
        if (playing && player.paused)
            line += "   " + Tr("PAUSED");
        else if (playing && player.skipping())
            line += "   " + Tr("SKIPPING");
        else if (playing && player.speed < 1.0f)
            line += "   " + Tr("SLOW MOTION");
        if (m_camera && !player.diverged())
            line += "   " + Tr(ReplayCamera::Name(m_camera->mode()));
        m_status->text = line;
    }
    // Where a replay left its recording, in place of the key help.
    if (m_help)
        m_help->text = player.diverged() ? player.divergence() + "   R " + Tr("watch again") + "   ESC " + Tr("leave") : m_keyHelp;
}

void ReplayViewer::Leave()
{
    // Set before the load, so that a key or the retry button cannot start a second one while this
    // scene still runs.
    m_leaving = true;
    backToReplays = true;
    if (LoadingBar::inst)
        LoadingBar::inst->LoadScene(kMenuScene);
    else
        SceneManager::LoadScene(kMenuScene);
}

// Prepare gets its own copy of the recording, which does not depend on the player that goes with
// this scene, and must run before the load so the new scene finds it waiting. If it refuses,
// m_leaving stays false and the viewer carries on with the present replay.
void ReplayViewer::WatchAgain(const ReplayPlayer& player)
{
    const int scene = player.replay().sceneIndex;
    if (!ReplayPlayer::Prepare(std::make_shared<const ReplayFile>(player.replay())).empty())
        return;
    m_leaving = true;
    SceneManager::LoadScene(scene);
}
