#include "scenes/menu/MenuGarage.h"

#include "menu/MenuManagermy.h"
#include "menu/garage/BikeSelection.h"
#include "menu/garage/CameraTouchMovementControl.h"
#include "menu/garage/Tween_Garagemy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/bike/BikeCatalogue.h"
#include "race/bike/BikeStats.h"
#include "scenes/common/MenuUi.h"
#include "scenes/common/UiStyle.h"
#include "scenes/race/RaceSceneBuilder.h"

#include <array>
#include <memory>
#include <string>

using namespace MenuUi;
using UiStyle::kPanel;

namespace {

// The garage models' object names, by bike index (BikeSelection reads taps by these names).
constexpr std::array<const char*, MenuManagermy::kBikeCount> kModelNames = {
    "Body1 (1)", "Body2 (1)", "Body3 (1)", "Body4 (1)", "Body5", "Body6", "Body7", "Body8", "Body9", "Body10",
};
constexpr std::array<const char*, MenuManagermy::kBikeCount> kBikeNames = {
    "SCOUT 125", "STREET 250", "TRAIL 300", "VIPER 400", "RAPTOR 500",
    "STORM 600", "FALCON 750", "TITAN 900", "PHANTOM 1000", "APEX R",
};
const char* const kRatingNames[] = {"SPEED", "ACCELERATION", "HANDLING", "BRAKES"};

// The tap box of a bike on its turntable, metres, standing on the floor.
constexpr Vector3 kBikeBox{0.8f, 1.3f, 2.3f};
// The orbit: the rig sits at the bike's middle; the camera looks at it from this far, lowered
// by kCameraDropDegrees against the rig's pitch (so the rig's 50..80 degrees show the bike from
// 10..40 degrees above), and shifted left so the bike stands right of the attribute panel.
constexpr Vector3 kRigCentre{0.0f, 0.65f, 0.0f};
constexpr float kCameraDistance = 5.2f;
constexpr float kCameraDropDegrees = 40.0f;
constexpr float kCameraSideShift = -1.1f;
constexpr Vector3 kRigStartAngles{62.0f, 215.0f, 0.0f};

GameObject* Part(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh, Color color, Vector3 position)
{
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->AddComponent<MeshFilter>(std::move(mesh));
    Material material;
    material.color = color;
    go->AddComponent<MeshRenderer>(material);
    return go;
}

// A bike of the catalogue on the turntable, facing +Z, its wheels on the floor at y = 0.
GameObject* ShowroomBike(int index, const BikeModel& model, Transform* parent)
{
    GameObject* root = GameObject::Create(kModelNames[static_cast<std::size_t>(index)], parent);
    GameObject* looks = RaceSceneBuilder::CreateBikeBody(model, root->transform(), "Looks", false);
    looks->transform()->SetLocalPosition({0.0f, RaceSceneBuilder::RestHeight(model), 0.0f});
    BoxCollider* collider = root->AddComponent<BoxCollider>();
    collider->SetSize(kBikeBox);
    collider->SetCenter({0, kBikeBox.y * 0.5f, 0});
    // A tap reacts only after a garage on the way to a race enables the displayed bike's box.
    collider->SetEnabled(false);
    return root;
}

// The purchase's question over the garage: the bike, its price and the coins left after it.
void BuildBuyConfirm(MenuManagermy& menu, Transform* page)
{
    GameObject* root = nullptr;
    Image* panel = PopupFrame(root, "BuyConfirm", page, "BUY THIS BIKE?", {600, 400});
    Transform* c = panel->transform();
    menu.txt_confirmBike = Label("ConfirmBike", c, kBikeNames[0], {520, 50}, 36, UiStyle::kText, {0, 85}, true);
    Label("ConfirmPriceName", c, "PRICE", {250, 40}, UiStyle::kBodySize, kMuted, {-130, 25})->alignment =
        Text::Alignment::MiddleLeft;
    menu.txt_confirmPrice = Label("ConfirmPrice", c, "0", {250, 40}, UiStyle::kBodySize, UiStyle::kAccent, {130, 25}, true);
    menu.txt_confirmPrice->alignment = Text::Alignment::MiddleRight;
    Label("ConfirmBalanceName", c, "BALANCE AFTER", {250, 40}, UiStyle::kBodySize, kMuted, {-130, -25})->alignment =
        Text::Alignment::MiddleLeft;
    menu.txt_confirmBalance =
        Label("ConfirmBalance", c, "0", {250, 40}, UiStyle::kBodySize, UiStyle::kText, {130, -25}, true);
    menu.txt_confirmBalance->alignment = Text::Alignment::MiddleRight;
    MenuButton(menu, "Btn_CancelBuy", "cancelBuy", c, "CANCEL", {220, 72}, {-125, -125}, UiStyle::kButtonQuiet)
        ->backButton = true;
    MenuButton(menu, "Btn_ConfirmBuy", "confirmBuy", c, "BUY", {220, 72}, {125, -125}, kRide);
    root->transform()->SetLocalScale(Vector3::zero());
    menu.buyConfirm = root;
}

} // namespace

void MenuGarage::BuildWorld(MenuManagermy& menu)
{
    // Studio light: a bright key light and a strong fill, so dark paint still shows its shape.
    GameObject* sun = GameObject::Create("Sun");
    Light* light = sun->AddComponent<Light>();
    light->color = Color{1.0f, 0.97f, 0.92f, 1.0f};
    light->intensity = 0.95f;
    light->ambientColor = Color{0.5f, 0.53f, 0.6f, 1.0f};
    sun->transform()->SetEulerAngles({50, 30, 0});

    GameObject* floor = Part("GarageFloor", nullptr, Mesh::Plane(160, 160), Color::FromBytes(92, 98, 112), {0, 0, 0});
    Part("Turntable", floor->transform(), Mesh::Cylinder(1.7f, 0.04f, 48), Color::FromBytes(112, 118, 134), {0, 0.02f, 0});
    Part("TurntableRim", floor->transform(), Mesh::Cylinder(1.78f, 0.03f, 48), Color::FromBytes(255, 176, 32), {0, 0.012f, 0});

    const BikeCatalogue catalogue = BikeCatalogue::LoadInstalled();
    GameObject* bikes = GameObject::Create("GarageBikes");
    for (int i = 0; i < MenuManagermy::kBikeCount; ++i) {
        const BikeModel& model = catalogue.Get(i);
        menu.AllbikesSet.push_back(ShowroomBike(i, model, bikes->transform()));
        std::vector<float> ratings;
        for (const float r : BikeStats::Of(model).Ratings())
            ratings.push_back(Mathf::Round(r * 100.0f) / 100.0f);
        menu.bikeRatings.push_back(std::move(ratings));
    }
    bikes->AddComponent<BikeSelection>();

    GameObject* rig = GameObject::Create("GarageCameraRig");
    rig->transform()->SetLocalPosition(kRigCentre);
    rig->transform()->SetEulerAngles(kRigStartAngles);
    GameObject* cameraObject = GameObject::Create("GarageCamera", rig->transform());
    cameraObject->tag = "MainCamera";
    const Quaternion drop = Quaternion::Euler(-kCameraDropDegrees, 0, 0);
    cameraObject->transform()->SetLocalPosition(drop * Vector3{0, 0, -kCameraDistance} + Vector3{kCameraSideShift, 0, 0});
    cameraObject->transform()->SetLocalRotation(drop);
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 40.0f;
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    camera->backgroundColor = Color::FromBytes(52, 60, 82);
    CameraTouchMovementControl* orbit = rig->AddComponent<CameraTouchMovementControl>();
    orbit->targetPos = kRigCentre;
}

GameObject* MenuGarage::BuildPage(MenuManagermy& menu, Transform* parent)
{
    // No backdrop: the 3D garage shows through; only the panels catch taps.
    GameObject* page = Page("GaragePage", parent);
    Transform* p = page->transform();
    Label("Title", p, "GARAGE", {500, 70}, UiStyle::kTitleSize, UiStyle::kAccent, {0, 310}, true);
    MenuButton(menu, "BikeSelectToBack", "BikeSelectToBack", p, "BACK", {160, 64}, {-545, 310}, UiStyle::kButtonQuiet)
        ->backButton = true;

    // The attribute panel: name, number, rating bars, price.
    Image* attributes = DefaultControls::CreateImage("Attributes", p, {420, 470}, UiStyle::kPanel);
    UiStyle::Round(attributes, UiStyle::kPanelCorner);
    Place(attributes->gameObject(), {-400, 10});
    Transform* a = attributes->transform();
    menu.txt_bikeName = Label("BikeName", a, kBikeNames[0], {380, 54}, 40, UiStyle::kText, {0, 190}, true);
    menu.txt_bikenumber = Label("BikeNumber", a, "1/10", {140, 36}, UiStyle::kBodySize, kMuted, {-110, 145});
    for (int b = 0; b < 4; ++b) {
        const float y = 85.0f - 62.0f * static_cast<float>(b);
        Label("RatingName", a, kRatingNames[b], {360, 26}, kSmallSize, kMuted, {0, y + 14})->alignment = Text::Alignment::MiddleLeft;
        Image* back = DefaultControls::CreateImage("RatingBack", a, {270, 18}, kBarBack);
        back->raycastTarget = false;
        Place(back->gameObject(), {-45, y - 12});
        Image* bar = DefaultControls::CreateImage("RatingBar", back->transform(), {270, 18}, UiStyle::kAccent);
        bar->raycastTarget = false;
        bar->type = Image::Type::Filled;
        bar->fillMethod = Image::FillMethod::Horizontal;
        bar->SetFillAmount(0.0f);
        menu.powerimgs.push_back(bar);
        menu.txt_range.push_back(Label("RatingText", a, "10 %", {90, 30}, kSmallSize, UiStyle::kText, {145, y - 12}));
    }
    // The price with its coin, or "OWNED" alone; the state of the bike above it.
    menu.txt_bikeState = Label("BikeState", a, "SELECTED", {220, 36}, 24, UiStyle::kAccent, {70, 145}, true);
    GameObject* priceTag = Page("PriceTag", a);
    Label("PriceName", priceTag->transform(), "PRICE", {360, 30}, kSmallSize, kMuted, {0, -175});
    CoinIcon(priceTag->transform(), {-90, -210}, 30);
    menu.priceCoin = priceTag;
    menu.txt_bikecost = Label("BikeCost", a, "1000", {220, 44}, 36, UiStyle::kAccent, {30, -210}, true);
    for (const char* name : kBikeNames)
        menu.bikeNames.emplace_back(name);

    // Browsing arrows beside the bike, buying and riding below it.
    MenuButton(menu, "priviousBike", "priviousBike", p, "<", {90, 110}, {-80, 0}, UiStyle::kButtonQuiet);
    MenuButton(menu, "Nextbike", "Nextbike", p, ">", {90, 110}, {570, 0}, UiStyle::kButtonQuiet);
    Handle<MenuManagermy> target(&menu);
    menu.btnBuy = MenuButton(menu, "btnBuy", "buyBike", p, "BUY", {260, 84}, {245, -280}, UiStyle::kButton)->gameObject();
    menu.btnSelect =
        MenuButton(menu, "btnSelect", "selectBike", p, "SELECT", {260, 84}, {245, -280}, UiStyle::kButton)->gameObject();
    menu.btnSelect->transform()->SetLocalScale(Vector3::zero());
    GameObject* startGroup = Page("BikeSeltStarBtn", p);
    menu.BikeSeltStarBtn = startGroup;
    menu.btn_raceStart =
        MenuButton(menu, "btn_raceStart", "LoingPage", startGroup->transform(), "RIDE", {260, 84}, {245, -280}, kRide)
            ->gameObject();
    Button* share = ActionButton("btnshare", p, "SHARE", {160, 60}, {540, -280}, UiStyle::kButtonQuiet, [target] {
        if (MenuManagermy* m = target.Get())
            m->Share();
    });
    menu.btnshare = share->gameObject();
    // The hint sits on a dark pill of its own: the lit garage floor behind it is as light as
    // muted text.
    Image* hint = DefaultControls::CreateImage("DragHint", p, {440, 40}, Color{kPanel.r, kPanel.g, kPanel.b, 0.85f});
    hint->raycastTarget = false;
    UiStyle::Round(hint, 20.0f);
    Place(hint->gameObject(), {245, -215});
    Label("Text", hint->transform(), "Drag to turn the bike", {420, 36}, 24, UiStyle::kText, {0, 0});

    BuildBuyConfirm(menu, p);

    Tween_Garagemy* tween = page->AddComponent<Tween_Garagemy>();
    tween->obj1 = attributes->gameObject();
    return page;
}
