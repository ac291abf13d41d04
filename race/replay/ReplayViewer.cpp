#include "race/replay/ReplayViewer.h"

#include "game/LoadingBar.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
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

constexpr Color kNoticeColour{1.0f, 0.75f, 0.2f, 1.0f};
// The replay's band along the bottom of the 1280 x 720 canvas: its centre and size, canvas units.
constexpr Vector2 kBandAt{0.0f, -312.0f};
constexpr Vector2 kBandSize{1280.0f, 96.0f};
constexpr Color kBandColour{0.0f, 0.0f, 0.0f, 0.55f};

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
    if (Camera* camera = Camera::main())
        m_camera = camera->gameObject()->AddComponent<ReplayCamera>();
    BuildTexts();
    HideRaceControls();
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
    m_status = Line("ReplayStatus", root, {0, kBandAt.y + 20.0f}, {1200, 40}, 28, Color::white());
    m_help = Line("ReplayHelp", root, {0, kBandAt.y - 22.0f}, {1260, 32}, 20, Color{1.0f, 1.0f, 1.0f, 0.8f});
    m_help->text = "SPACE pause   S slow motion   \xe2\x86\x92 skip 5 s   C camera (mouse drag turns it)   R watch again   ESC leave";
    m_notice = Line("ReplayNotice", root, {0, 40}, {1200, 120}, 34, kNoticeColour);
}

void ReplayViewer::HideRaceControls()
{
    for (const char* name : {"Btn_Back", "Btn_RearBrake", "Btn_Forward", "Btn_Restart"})
        if (GameObject* button = GameObject::Find(name))
            button->SetActive(false);
}

void ReplayViewer::LateUpdate()
{
    ReplayPlayer* player = ReplayPlayer::current;
    if (!player || m_leaving)
        return;
    // The replay has its own pause; the race's pause pop-up stays shut.
    if (const MyGamemanagermy* manager = MyGamemanagermy::_inst; manager && manager->PausePopUp &&
                                                                 manager->PausePopUp->activeSelf())
        manager->PausePopUp->SetActive(false);
    ReadKeys(*player);
    if (!m_leaving)
        ShowStatus(*player);
}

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
    if (Input::GetKeyDown(KeyCode::S))
        player.speed = player.speed < 1.0f ? 1.0f : ReplayPlayer::kSlowMotion;
    if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::Tab))
        player.Skip(kSkipSeconds);
    if (m_camera && Input::GetKeyDown(KeyCode::C))
        m_camera->NextMode();
}

void ReplayViewer::ShowStatus(const ReplayPlayer& player)
{
    if (m_status) {
        const ReplayFile& replay = player.replay();
        const ReplayScenes::RaceScene* scene = ReplayScenes::Find(replay.sceneIndex);
        std::string line = "REPLAY   " + (scene ? scene->title : replay.sceneName) + "   " +
                           ReplayFile::ClockText(replay.RaceClock(player.physicsSecondsPlayed())) + " / " +
                           ReplayFile::ClockText(replay.RaceLength());
        if (player.paused)
            line += "   PAUSED";
        else if (player.skipping())
            line += "   SKIPPING";
        else if (player.speed < 1.0f)
            line += "   SLOW MOTION";
        if (m_camera)
            line += std::string("   ") + ReplayCamera::Name(m_camera->mode());
        m_status->text = line;
    }
    if (!m_notice)
        return;
    if (player.diverged())
        m_notice->text = "THIS REPLAY NO LONGER MATCHES THE RACE\n" + player.divergence();
    else if (player.done())
        m_notice->text = "END OF REPLAY\nR to watch again, ESC to leave";
    else
        m_notice->text = "";
}

void ReplayViewer::Leave()
{
    m_leaving = true;
    backToReplays = true;
    if (LoadingBar::inst)
        LoadingBar::inst->LoadScene(kMenuScene);
    else
        SceneManager::LoadScene(kMenuScene);
}

void ReplayViewer::WatchAgain(const ReplayPlayer& player)
{
    const int scene = player.replay().sceneIndex;
    if (!ReplayPlayer::Prepare(std::make_shared<const ReplayFile>(player.replay())).empty())
        return;
    m_leaving = true;
    SceneManager::LoadScene(scene);
}
