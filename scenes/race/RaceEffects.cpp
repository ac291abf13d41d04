/*
 * Adds the decorations and the one-shot trigger to a race scene whose main parts already stand.
 * The band and the screen hang on the object named "FinishBanner", found by name, so the finish
 * line has to be built first; the trigger takes its place from the waypoints and the pointer from
 * the player. A part whose needs are absent is left out while the others are still placed, but
 * without a player nothing is.
 */
#include "scenes/race/RaceEffects.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "race/hud/ColorChange.h"
#include "race/hud/MaterialOffSet.h"
#include "race/hud/TopPointerFollow.h"
#include "race/progress/AdTrigger.h"
#include "scenes/race/LevelData.h"
#include "scenes/race/RaceSceneParts.h"

#include <memory>

namespace {

constexpr Color kPointerColour{1.0f, 0.78f, 0.1f, 1.0f};
constexpr float kAdTriggerDepth = 3.0f;   // metres along the road
constexpr float kAdTriggerHeight = 3.0f;  // metres

GameObject* Shown(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh, Material material)
{
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::move(material));
    return go;
}

// Black and white squares, two rows, for the finish banner.
std::shared_ptr<Texture2D> Chequer()
{
    auto texture = std::make_shared<Texture2D>(16, 2);
    texture->name = "Chequer";
    // Point filtering keeps the squares' edges hard when 16 by 2 pixels are stretched over metres
    // of banner.
    texture->filterMode = Texture2D::FilterMode::Point;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 16; ++x)
            texture->SetPixel(x, y, (x + y) % 2 == 0 ? Color{0.05f, 0.05f, 0.05f, 1.0f} : Color::white());
    texture->Apply();
    return texture;
}

void Pointer(const RaceSceneParts& parts)
{
    GameObject* pointer = GameObject::Create("TopPointer");
    const Vector3 start = parts.player->transform()->position();
    pointer->transform()->SetPosition({start.x, start.y + RaceEffects::kPointerHeight, start.z});
    Material glow;
    glow.color = kPointerColour;
    glow.unlit = true;
    // A cone pointing down at the rider.
    GameObject* cone = Shown("Arrow", pointer->transform(), Mesh::Cone(0.18f, 0.0f, 0.35f, 8), glow);
    // The cone is built point up, so half a turn about X tips it over. Turning the child leaves
    // the object that carries TopPointerFollow unrotated.
    cone->transform()->SetLocalRotation(Quaternion::Euler(180.0f, 0.0f, 0.0f));
    pointer->AddComponent<TopPointerFollow>()->myFocus = parts.player;
}

void FinishBand(const RaceSceneParts& parts)
{
    GameObject* banner = GameObject::Find("FinishBanner");
    if (!banner || !parts.level)
        return;
    Material chequer;
    chequer.mainTexture = Chequer();
    chequer.mainTextureScale = {4.0f, 1.0f};
    GameObject* band = Shown("ChequerBand", banner->transform(), Mesh::Box(), chequer);
    band->transform()->SetLocalPosition({0.0f, 4.6f, 0.0f});
    // As wide as the dark banner board, 12.9 m on a 12 m road, but 0.14 deep against its 0.1, so
    // the band stands 0.02 m proud on both faces and doesn't flicker against it. At 0.5 of the
    // board's 0.8 m height it leaves a 0.15 m dark edge above and below.
    band->transform()->SetLocalScale({parts.level->roadWidth + 0.9f, 0.5f, 0.14f});
    MaterialOffSet* scroll = band->AddComponent<MaterialOffSet>();
    scroll->Xoffset = RaceEffects::kBannerScroll;
}

void Screen(const RaceSceneParts& parts)
{
    GameObject* banner = GameObject::Find("FinishBanner");
    if (!banner || !parts.level)
        return;
    // Half the road plus 2.5 m puts the board beyond the wall: 8.5 m left of the centre line on a
    // 12 m road.
    const float side = 0.5f * parts.level->roadWidth + 2.5f;
    GameObject* board = GameObject::Create("StartScreen", banner->transform());
    board->transform()->SetLocalPosition({-side, 0.0f, 6.0f});
    board->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 60.0f, 0.0f));
    Material frame;
    frame.color = Color{0.18f, 0.18f, 0.2f, 1.0f};
    GameObject* stand = Shown("Frame", board->transform(), Mesh::Box({3.4f, 2.2f, 0.2f}), frame);
    stand->transform()->SetLocalPosition({0.0f, 2.6f, 0.0f});
    GameObject* post = Shown("Post", board->transform(), Mesh::Box({0.25f, 1.6f, 0.25f}), frame);
    // The post spans 0 to 1.6 m and the frame starts at 1.5 m, so they overlap by 0.1 m and show
    // no gap.
    post->transform()->SetLocalPosition({0.0f, 0.8f, 0.0f});
    Material lit;
    lit.unlit = true;
    GameObject* screen = Shown("Screen", board->transform(), Mesh::Box({3.0f, 1.8f, 0.05f}), lit);
    // The frame's face is at z -0.1 and the screen reaches from -0.085 to -0.135, so it is sunk
    // into the frame yet stands 0.035 m in front of it.
    screen->transform()->SetLocalPosition({0.0f, 2.6f, -0.11f});
    ColorChange* flash = screen->AddComponent<ColorChange>();
    flash->Is_Mesh = true;
}

void OneShotTrigger(const RaceSceneParts& parts)
{
    if (parts.pointsPerLap < 3 || parts.waypoints.empty() || !parts.level)
        return;
    // Rounded down: 100 points per lap give index 33. The share is below 1, so the index stays
    // within the first lap and the trigger stands on the road once, however many laps there are.
    const auto index = static_cast<std::size_t>(static_cast<float>(parts.pointsPerLap) * RaceEffects::kAdTriggerShare);
    const Transform* at = parts.waypoints[index]->transform();
    GameObject* trigger = GameObject::Create("AdTrigger");
    // A waypoint faces the next one, so the box's x runs across the road and its z along it.
    trigger->transform()->SetPositionAndRotation(at->position(), at->rotation());
    BoxCollider* box = trigger->AddComponent<BoxCollider>();
    box->SetSize({parts.level->roadWidth, kAdTriggerHeight, kAdTriggerDepth});
    // Raised by half its height so that the box stands on the waypoint instead of being half
    // buried.
    box->SetCenter({0.0f, 0.5f * kAdTriggerHeight, 0.0f});
    box->SetIsTrigger(true);
    trigger->AddComponent<AdTrigger>();
}

} // namespace

void RaceEffects::Place(const RaceSceneParts& parts)
{
    if (!parts.player)
        return;
    Pointer(parts);
    FinishBand(parts);
    Screen(parts);
    OneShotTrigger(parts);
}
