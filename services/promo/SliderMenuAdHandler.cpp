/*
 * Decides which recorded games to offer, shows one of them at random as the menu icon, and opens
 * and closes the slider panel. MayOffer judges whether the record's list counts, BuildOffers
 * filters it into pkgs, and LoadIcon draws from pkgs, so the offers must be built before an icon
 * is loaded. iconIndex joins the icon to the carousel: OnIconClick hands it over as the page to
 * show. Opening through OnIconClick also pushes an entry on the back stack, which closing or
 * destruction takes off again if it is on top.
 */
#include "services/promo/SliderMenuAdHandler.h"

#include "data/GameDataHandler.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RawImage.h"
#include "services/hub/CommonData.h"
#include "services/hub/PluginManager.h"
#include "services/hub/ServerDataHandler.h"
#include "services/hub/StackManager.h"
#include "services/native/QuorvelLibHandler_Quorvel.h"
#include "services/promo/DownloadMiniGamesTask.h"
#include "services/promo/PromoMedia.h"
#include "services/promo/SliderView_Quorvel.h"

#include <algorithm>

namespace {

// Null means there is no recorded list. An empty list is a different answer: MayOffer accepts it
// in its online case and refuses it in the other.
const std::vector<std::string>* RecordedGames()
{
    const GameDataHandler* record = GameDataHandler::Instance;
    if (!record || !record->GameData || !record->GameData->miniMoregames)
        return nullptr;
    return &*record->GameData->miniMoregames;
}

// The picture files go by a package's place in the record, not in pkgs. With A, B and C recorded
// and A installed, B is first in pkgs but its place here is 1. A package recorded twice gives its
// first place, an absent one -1.
int PlaceInRecord(const std::string& package)
{
    const std::vector<std::string>* games = RecordedGames();
    if (!games)
        return -1;
    const auto at = std::find(games->begin(), games->end(), package);
    return at == games->end() ? -1 : static_cast<int>(at - games->begin());
}

StackManager* Stack()
{
    return QuorvelLibHandler_Quorvel::Instance ? QuorvelLibHandler_Quorvel::Instance->StackManager : nullptr;
}

} // namespace

void SliderMenuAdHandler::Awake()
{
    Instance = this;
}

void SliderMenuAdHandler::Start()
{
    ShowMenuAdIcon();
}

void SliderMenuAdHandler::OnDestroy()
{
    // A scene that goes while the slider is open takes the slider's way back with it.
    StackManager* stack = Stack();
    if (m_open && stack && stack->Top() && stack->Top()->pageName == kStackEntry)
        stack->Pop();
    if (Instance == this)
        Instance = nullptr;
}

bool SliderMenuAdHandler::MayOffer()
{
    const std::vector<std::string>* games = RecordedGames();
    const PluginManager* hub = PluginManager::Instance;
    const ServerDataHandler* config = ServerDataHandler::Instance;
    const ::MiniMoreGames* configured =
        config && config->CommonData.MiniMoreGames ? &*config->CommonData.MiniMoreGames : nullptr;
    // Online, a list recorded at version 3 is refused when version 4 is configured. With the
    // feature off or no configuration, control falls to the last line and a non-empty old list is
    // still offered. A non-null games also proves that the record dereferenced below exists.
    if (hub && hub->isInternetAvailable && configured && configured->isEnabled)
        return games && GameDataHandler::Instance->GameData->miniMoregamesVersion == configured->version;
    return games && !games->empty();
}

void SliderMenuAdHandler::BuildOffers()
{
    const std::vector<std::string>* games = RecordedGames();
    if (!games)
        return;
    for (const std::string& package : *games) {
        const bool installed =
            QuorvelLibHandler_Quorvel::Instance && QuorvelLibHandler_Quorvel::Instance->IsGameAlreadyInstalled(package);
        // Appending only keeps iconIndex and the carousel's page numbers on the same packages, and
        // the search lets ShowMenuAdIcon and OpenSlider both call this without doubling an entry.
        // Without the native handler, each game counts as not installed.
        if (!installed && std::find(pkgs.begin(), pkgs.end(), package) == pkgs.end())
            pkgs.push_back(package);
    }
}

std::string SliderMenuAdHandler::IconFileOf(const std::string& package)
{
    return DownloadMiniGamesTask::IconFile(PlaceInRecord(package));
}

std::string SliderMenuAdHandler::PictureFileOf(const std::string& package)
{
    return DownloadMiniGamesTask::PictureFile(PlaceInRecord(package));
}

void SliderMenuAdHandler::ShowMenuAdIcon()
{
    if (!MayOffer())
        return;
    BuildOffers();
    StartCoroutine(LoadIcon(SliderMenuAdIcon));
}

void SliderMenuAdHandler::ShowMenuAdSlider()
{
    if (MayOffer() && SliderMenuAd)
        SliderMenuAd->SetActive(true);
}

void SliderMenuAdHandler::OnIconClick()
{
    if (!SliderMenuAd)
        return;
    SliderMenuAd->SetActive(true);
    m_open = true;
    // A drag left over from an earlier opening would make the row follow old finger positions, so
    // it is ended before the icon's page is chosen.
    if (SliderView_Quorvel* carousel = SliderView_Quorvel::Instance) {
        carousel->isDragging = false;
        carousel->ShowingItem = iconIndex;
    }
    if (StackManager* stack = Stack()) {
        CallMethod entry;
        entry.MethodType = MethodType::NONPARAMETERIZED;
        // The stack's entry can outlive this component. The handle is looked up when the way back
        // is taken, and gives nothing once the handler is gone.
        Handle<SliderMenuAdHandler> self(this);
        entry.fun = [self] {
            if (SliderMenuAdHandler* handler = self.Get())
                handler->OnSliderAdClose();
        };
        entry.pageName = kStackEntry;
        stack->Push(std::move(entry));
    }
}

void SliderMenuAdHandler::OnSliderAdClose()
{
    // Only the slider's own entry goes: a page opened above it keeps its way back.
    StackManager* stack = Stack();
    if (stack && stack->Top() && stack->Top()->pageName == kStackEntry)
        stack->Pop();
    if (SliderMenuAd)
        SliderMenuAd->SetActive(false);
    m_open = false;
    // Draws again at random, so the next opening may start on another game.
    StartCoroutine(LoadIcon(SliderMenuAdIcon));
}

void SliderMenuAdHandler::ShowMoreGamesSideOff()
{
    if (SliderMenuAdIcon)
        SliderMenuAdIcon->SetActive(false);
}

bool SliderMenuAdHandler::OpenSlider()
{
    if (!MayOffer())
        return false;
    // MayOffer may have refused at Start and agree now, so the offers cannot be taken as built
    // yet.
    BuildOffers();
    if (pkgs.empty())
        return false;
    // The carousel uses this as a page number, so it must lie within pkgs; the list is not empty
    // here, so 0 exists.
    if (iconIndex < 0 || iconIndex >= static_cast<int>(pkgs.size()))
        iconIndex = 0;
    OnIconClick();
    return true;
}

Routine SliderMenuAdHandler::LoadIcon(GameObject* icon)
{
    // This must come before the draw: with no packages the upper end of the range would be -1,
    // below its lower end. Both ends are included, so three packages give 0 to 2.
    if (pkgs.empty()) {
        ShowMoreGamesSideOff();
        co_return;
    }
    iconIndex = std::uniform_int_distribution<int>(0, static_cast<int>(pkgs.size()) - 1)(m_random);
    const std::filesystem::path file = PromoMedia::DataFile(IconFileOf(pkgs[static_cast<std::size_t>(iconIndex)]));
    // The pass checked the whole picture when it arrived; what the file holds now must still look
    // like an acceptable picture before it is drawn.
    if (const std::string why = PromoMedia::CheckPictureHeader(file); !why.empty()) {
        Debug::Log("House ads: more-games icon " + file.string() + " not shown: " + why);
        // iconIndex keeps the drawn number although the icon is hidden, and OpenSlider will still
        // open on that game.
        ShowMoreGamesSideOff();
        co_return;
    }
    if (iconImage)
        iconImage->texture = TextureRef{.name = file.string()};
    // Switched on last, so a hidden icon does not come up with the picture of an earlier draw.
    if (icon)
        icon->SetActive(true);
    co_await NextFrame{};
}
