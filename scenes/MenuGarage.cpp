/*
 * Builds the menu's garage in two halves: BuildWorld makes the 3D side, with light, floor, one
 * model per bike and an orbiting camera, and BuildPage makes the interface laid over it. Both fill
 * fields of the MenuManagermy they are given, which is how the menu reaches the models, texts,
 * bars and buttons afterwards. The bike index ties the halves together: the constant tables,
 * AllbikesSet and bikeNames all keep the same order. BUY and SHARE call the menu through a Handle,
 * while the other buttons are made by MenuButton.
 */
#include "scenes/MenuGarage.h"

#include "menu/BikeSelection.h"
#include "menu/CameraTouchMovementControl.h"
#include "menu/MenuManagermy.h"
#include "menu/Tween_Garagemy.h"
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
#include "scenes/MenuUi.h"
#include "scenes/UiStyle.h"

#include <array>
#include <memory>
#include <string>

using namespace MenuUi;

namespace {

// The garage models' object names, by bike index (BikeSelection reads taps by these names).
constexpr std::array<const char*, MenuManagermy::kBikeCount> kModelNames = {
    "Body1 (1)", "Body2 (1)", "Body3 (1)", "Body4 (1)", "Body5", "Body6", "Body7", "Body8", "Body9", "Body10",
};
// Shown to the player, unlike kModelNames; an entry must stay at the same index as its model and
// paint.
constexpr std::array<const char*, MenuManagermy::kBikeCount> kBikeNames = {
    "SCOUT 125", "STREET 250", "TRAIL 300", "VIPER 400", "RAPTOR 500",
    "STORM 600", "FALCON 750", "TITAN 900", "PHANTOM 1000", "APEX R",
};
// Paint of each bike's bodywork.
constexpr std::array<Color, MenuManagermy::kBikeCount> kPaint = {
    Color::FromBytes(220, 60, 40),  Color::FromBytes(40, 110, 220), Color::FromBytes(60, 170, 70),
    Color::FromBytes(240, 190, 30), Color::FromBytes(150, 60, 200), Color::FromBytes(30, 190, 200),
    Color::FromBytes(240, 120, 20), Color::FromBytes(200, 200, 210), Color::FromBytes(30, 30, 40),
    Color::FromBytes(230, 30, 110),
};
// One entry per rating row, from top to bottom; the row's bar and text get the same index in the
// menu's lists.
const char* const kRatingNames[] = {"SPEED", "ACCELERATION", "HANDLING", "BRAKES"};

// The bike on its turntable, in metres: wheels 0.66 m across, 1.45 m apart.
constexpr float kWheelRadius = 0.33f;
constexpr float kWheelBase = 1.45f;
// Width, height and length of the box that catches taps on a bike.
constexpr Vector3 kBikeBox{0.7f, 1.25f, 2.2f};
// The orbit: the rig sits at the bike's middle; the camera looks at it from this far, lowered
// by kCameraDropDegrees against the rig's pitch (so the rig's 50..80 degrees show the bike from
// 10..40 degrees above), and shifted left so the bike stands right of the attribute panel.
constexpr Vector3 kRigCentre{0.0f, 0.65f, 0.0f};
constexpr float kCameraDistance = 5.2f;
// With the rig's starting pitch of 62 degrees the camera looks down at 62 - 40 = 22 degrees.
constexpr float kCameraDropDegrees = 40.0f;
constexpr float kCameraSideShift = -1.1f;
constexpr Vector3 kRigStartAngles{62.0f, 215.0f, 0.0f};

// Makes one coloured mesh object; the position is local to the parent, and a null parent is passed
// for a piece that has none, such as the floor.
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

// A simple motorbike from boxes and cylinders, facing +Z, wheels on the ground at y = 0.
GameObject* BikeModel(int index, Transform* parent)
{
    GameObject* root = GameObject::Create(kModelNames[static_cast<std::size_t>(index)], parent);
    Transform* t = root->transform();
    const Color paint = kPaint[static_cast<std::size_t>(index)];
    const Color tyre = Color::FromBytes(24, 24, 26);
    const Color metal = Color::FromBytes(150, 155, 165);
    // Runs from 0 for the first bike to 1 for index 9, so the divisor must follow the bike count.
    // Over that range the tyres widen from 0.14 to 0.18 m, the tank grows from 0.22 to 0.28 m in
    // height and the fairing from 0.22 to 0.42 m in length.
    const float sport = static_cast<float>(index) / 9.0f;  // later bikes sit lower and longer
    // The wheel centres lie at z = -0.725 and 0.725, one radius above the ground so that the tyres
    // touch y = 0. The hub is 0.2 m wide, more than the widest tyre, so it shows on both sides.
    for (float z : {-kWheelBase * 0.5f, kWheelBase * 0.5f}) {
        Part("Wheel", t, Mesh::Cylinder(kWheelRadius, 0.14f + 0.04f * sport, 24, Mesh::Axis::X), tyre, {0, kWheelRadius, z});
        Part("Hub", t, Mesh::Cylinder(0.12f, 0.2f, 12, Mesh::Axis::X), metal, {0, kWheelRadius, z});
    }
    Part("Frame", t, Mesh::Box({0.16f, 0.16f, 1.1f}), metal, {0, 0.55f, 0});
    Part("Engine", t, Mesh::Box({0.32f, 0.3f, 0.42f}), Color::FromBytes(100, 104, 112), {0, 0.42f, 0.05f});
    Part("Tank", t, Mesh::Box({0.34f, 0.22f + 0.06f * sport, 0.5f}), paint, {0, 0.78f, 0.22f});
    Part("Fairing", t, Mesh::Box({0.36f, 0.3f, 0.22f + 0.2f * sport}), paint, {0, 0.86f, 0.62f});
    Part("Seat", t, Mesh::Box({0.28f, 0.1f, 0.55f}), Color::FromBytes(30, 30, 34), {0, 0.82f, -0.32f});
    Part("Tail", t, Mesh::Box({0.26f, 0.16f, 0.36f}), paint, {0, 0.8f, -0.7f});
    // Set 0.08 m behind the front wheel's centre, at z = 0.645, and derived from the wheel base so
    // that it follows the wheel.
    Part("Fork", t, Mesh::Box({0.08f, 0.62f, 0.08f}), metal, {0, 0.62f, kWheelBase * 0.5f - 0.08f});
    Part("Handlebar", t, Mesh::Box({0.7f, 0.05f, 0.05f}), metal, {0, 0.98f, 0.58f});
    Part("Exhaust", t, Mesh::Cylinder(0.06f, 0.6f, 12, Mesh::Axis::Z), metal, {0.2f, 0.38f, -0.45f});
    BoxCollider* collider = root->AddComponent<BoxCollider>();
    collider->SetSize(kBikeBox);
    // The box is centred on its own middle, so lifting it by half its height, 0.625 m, makes it
    // reach from the ground to 1.25 m.
    collider->SetCenter({0, kBikeBox.y * 0.5f, 0});
    // A tap reacts only after a garage on the way to a race enables the displayed bike's box.
    collider->SetEnabled(false);
    return root;
}

} // namespace

void MenuGarage::BuildWorld(MenuManagermy& menu)
{
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    sun->transform()->SetEulerAngles({50, 30, 0});

    GameObject* floor = Part("GarageFloor", nullptr, Mesh::Plane(160, 160), Color::FromBytes(58, 62, 72), {0, 0, 0});
    Part("Turntable", floor->transform(), Mesh::Cylinder(1.7f, 0.04f, 48), Color::FromBytes(96, 102, 118), {0, 0.02f, 0});

    GameObject* bikes = GameObject::Create("GarageBikes");
    // Models are appended in index order and the list is not cleared first, so this must run once
    // per menu, on an empty list; otherwise a position in AllbikesSet would no longer be the
    // bike's index.
    for (int i = 0; i < MenuManagermy::kBikeCount; ++i)
        menu.AllbikesSet.push_back(BikeModel(i, bikes->transform()));
    bikes->AddComponent<BikeSelection>();

    GameObject* rig = GameObject::Create("GarageCameraRig");
    rig->transform()->SetLocalPosition(kRigCentre);
    rig->transform()->SetEulerAngles(kRigStartAngles);
    GameObject* cameraObject = GameObject::Create("GarageCamera", rig->transform());
    cameraObject->tag = "MainCamera";
    const Quaternion drop = Quaternion::Euler(-kCameraDropDegrees, 0, 0);
    // The offset and the camera's own rotation use the same drop, so the camera still faces the
    // rig's centre from 5.2 m away. At the starting pitch that puts it about 5.2 * sin 22 = 1.95 m
    // above the centre. The side shift is added after the turn and without turning the camera
    // back, which is what moves the bike off the middle of the picture.
    cameraObject->transform()->SetLocalPosition(drop * Vector3{0, 0, -kCameraDistance} + Vector3{kCameraSideShift, 0, 0});
    cameraObject->transform()->SetLocalRotation(drop);
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 40.0f;
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    camera->backgroundColor = Color::FromBytes(20, 24, 36);
    CameraTouchMovementControl* orbit = rig->AddComponent<CameraTouchMovementControl>();
    // The orbit turns about the point where the rig stands, so both take it from kRigCentre.
    orbit->targetPos = kRigCentre;
}

// Creates the page under the given parent and stores in the menu each control that it must change
// later. The texts set here are only starting values, written for the first bike. Like BuildWorld
// it appends to lists, so it too must run once per menu.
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
    Place(attributes->gameObject(), {-400, 10});
    Transform* a = attributes->transform();
    menu.txt_bikeName = Label("BikeName", a, kBikeNames[0], {380, 54}, 40, UiStyle::kText, {0, 190}, true);
    menu.txt_bikenumber = Label("BikeNumber", a, "1/10", {140, 36}, UiStyle::kBodySize, kMuted, {-110, 145});
    for (int b = 0; b < 4; ++b) {
        // Rows are 62 units apart, at y = 85, 23, -39 and -101. Within a row the name sits 14
        // above that line and the bar 12 below it, so the first row has its name at 99 and its bar
        // at 73.
        const float y = 85.0f - 62.0f * static_cast<float>(b);
        Label("RatingName", a, kRatingNames[b], {360, 26}, kSmallSize, kMuted, {0, y + 14})->alignment = Text::Alignment::MiddleLeft;
        Image* back = DefaultControls::CreateImage("RatingBack", a, {270, 18}, kBarBack);
        back->raycastTarget = false;
        Place(back->gameObject(), {-45, y - 12});
        Image* bar = DefaultControls::CreateImage("RatingBar", back->transform(), {270, 18}, UiStyle::kAccent);
        bar->raycastTarget = false;
        bar->type = Image::Type::Filled;
        bar->fillMethod = Image::FillMethod::Horizontal;
        // The bar has the full width of its background and shows only the filled share of it, so a
        // rating is set by the fill amount and not by resizing.
        bar->SetFillAmount(0.0f);
        menu.powerimgs.push_back(bar);
        menu.txt_range.push_back(Label("RatingText", a, "10 %", {90, 30}, kSmallSize, UiStyle::kText, {145, y - 12}));
    }
    // The price with its coin, or "OWNED" alone; the state of the bike above it.
    menu.txt_bikeState = Label("BikeState", a, "SELECTED", {220, 36}, 24, UiStyle::kAccent, {70, 145}, true);
    // Groups the word PRICE and the coin under one object, so that both can be hidden in one step.
    GameObject* priceTag = Page("PriceTag", a);
    Label("PriceName", priceTag->transform(), "PRICE", {360, 30}, kSmallSize, kMuted, {0, -175});
    CoinIcon(priceTag->transform(), {-90, -210}, 30);
    menu.priceCoin = priceTag;
    // A child of the panel and not of PriceTag, so the text stays visible when the tag is hidden.
    menu.txt_bikecost = Label("BikeCost", a, "1000", {220, 44}, 36, UiStyle::kAccent, {30, -210}, true);
    for (const char* name : kBikeNames)
        menu.bikeNames.emplace_back(name);

    // Browsing arrows beside the bike, buying and riding below it.
    MenuButton(menu, "priviousBike", "priviousBike", p, "<", {90, 110}, {-80, 0}, UiStyle::kButtonQuiet);
    MenuButton(menu, "Nextbike", "Nextbike", p, ">", {90, 110}, {570, 0}, UiStyle::kButtonQuiet);
    // The click handlers keep this Handle in place of the raw pointer and check it on each press,
    // so a press does nothing once the menu is gone.
    Handle<MenuManagermy> target(&menu);
    // BUY takes the same place and size as RIDE below, so only one of the two should be visible at
    // a time; the menu is given both to switch between them.
    Button* buy = ActionButton("btnBuy", p, "BUY", {260, 84}, {245, -280}, UiStyle::kButton, [target] {
        if (MenuManagermy* m = target.Get())
            m->BuySelectedBike();
    });
    menu.btnBuy = buy->gameObject();
    // The menu gets this group as well as the button inside it, so either can be switched by
    // itself.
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
    Label("DragHint", p, "Drag to turn the bike", {400, 30}, kSmallSize, kMuted, {245, -215});

    Tween_Garagemy* tween = page->AddComponent<Tween_Garagemy>();
    tween->obj1 = attributes->gameObject();
    return page;
}
