#include "platform/sdk/DesktopNativeLibrary.h"

#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/net/WebRequest.h"
#include "platform/serialization/JsonUtility.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

// These keys are the format of notifications.json for saving as well as loading, so renaming one
// loses that value from files already written.
template <>
struct JsonFields<DesktopNativeLibrary::Notification> {
    using N = DesktopNativeLibrary::Notification;
    static constexpr auto list = std::make_tuple(JsonField{"id", &N::id}, JsonField{"timeMilliseconds", &N::timeMilliseconds},
                                                 JsonField{"title", &N::title}, JsonField{"message", &N::message});
};

namespace {

// Gives the file an object at its root, {"notifications": [...]}, instead of a bare array.
struct NotificationList {
    std::vector<DesktopNativeLibrary::Notification> notifications;
};

} // namespace

// The unnamed namespace is closed around this because a specialisation must stand in a namespace
// that encloses its template. It also has to come before the first use of the list with
// JsonUtility.
template <>
struct JsonFields<NotificationList> {
    static constexpr auto list = std::make_tuple(JsonField{"notifications", &NotificationList::notifications});
};

namespace {

// The overlay's look.
constexpr Color kBackdrop = Color::FromBytes(0, 0, 0, 150);
constexpr Color kWindow = Color::FromBytes(250, 250, 250, 255);
constexpr Color kWindowText = Color::FromBytes(33, 33, 33, 255);
constexpr Color kAccent = Color::FromBytes(0, 137, 123, 255);
constexpr Color kToast = Color::FromBytes(50, 50, 50, 235);
// Seconds between two looks for due notifications.
constexpr double kNotificationCheckSeconds = 1.0;
// Characters of a page's text shown in the web view.
constexpr std::size_t kPageTextLimit = 700;

RectTransform* RectOf(Component* c)
{
    return static_cast<RectTransform*>(c->transform());
}

Button* AddButton(const std::string& name, Transform* parent, const std::string& label, Vector2 size, Vector2 at,
                  std::function<void()> onClick)
{
    Button* b = DefaultControls::CreateButton(name, parent, label, size);
    RectOf(b)->SetAnchoredPosition(at);
    if (Image* image = b->GetComponent<Image>())
        image->color = kAccent;
    if (Text* text = b->GetComponentInChildren<Text>(true))
        text->color = Color::white();
    b->onClick.AddListener(std::move(onClick));
    return b;
}

// Null both for a missing argument and for one that holds another type, so callers need a single
// test.
const std::string* TextArg(const std::vector<NativeObject::Value>& args, std::size_t i)
{
    return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}

// Accepts either integer width and widens to 64 bits, since a caller may pass a small number as
// int where a time in milliseconds needs the larger type.
std::optional<std::int64_t> IntArg(const std::vector<NativeObject::Value>& args, std::size_t i)
{
    if (i >= args.size())
        return std::nullopt;
    if (const int* v = std::get_if<int>(&args[i]))
        return *v;
    if (const std::int64_t* v = std::get_if<std::int64_t>(&args[i]))
        return *v;
    return std::nullopt;
}

// Reduces markup to plain text in one pass. Tags and white space both only set a pending space,
// which is written before the next visible character. Runs therefore collapse to one space, and
// none appears at either end: "<p>Hi</p> <b>you</b>" becomes "Hi you".
std::string StripTags(const std::string& html)
{
    std::string out;
    bool inTag = false;
    bool space = false;
    for (char c : html) {
        if (c == '<') {
            inTag = true;
            continue;
        }
        if (c == '>') {
            inTag = false;
            space = true;
            continue;
        }
        if (inTag)
            continue;
        if (c == '\n' || c == '\r' || c == '\t' || c == ' ') {
            space = true;
            continue;
        }
        // The test for an empty result is what keeps a leading tag or line break from producing a
        // leading space.
        if (space && !out.empty())
            out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// Wall-clock time, because notification times are Unix milliseconds that must still mean the same
// after a restart.
std::int64_t NowMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::filesystem::path NativeFolder()
{
    return std::filesystem::path(Application::persistentDataPath()) / "native";
}

} // namespace

// The library's windows on their own canvas, which survives scene loads.
class DesktopNativeLibrary::Overlay : public Component {
public:
    // Run at the end of each Update. The library sets it and must clear it before it goes away, as
    // the function points back into the library.
    std::function<void()> onTick;

    // Creates every window once and leaves it hidden. The other methods only fill in texts and
    // switch objects on or off through the pointers set here, so this has to run before any of
    // them.
    void Build()
    {
        Transform* root = transform();
        m_toast = DefaultControls::CreateImage("Native_Toast", root, {760, 70}, kToast);
        RectOf(m_toast)->SetAnchoredPosition({0, -270});
        m_toastText = DefaultControls::CreateLabel("Text", m_toast->transform(), "", {740, 64}, {0, 0}, 26, Color::white());
        // Lets clicks pass through to the game under the toast, which needs no answer.
        m_toast->raycastTarget = false;
        m_toast->gameObject()->SetActive(false);

        m_loading = DefaultControls::CreatePanel("Native_Loading", root, kBackdrop);
        Image* box = DefaultControls::CreateImage("Box", m_loading->transform(), {380, 170}, kWindow);
        m_loadingTitle = DefaultControls::CreateLabel("Title", box->transform(), "", {340, 60}, {0, 30}, 32, kWindowText);
        m_loadingText = DefaultControls::CreateLabel("Message", box->transform(), "", {340, 50}, {0, -35}, 24, kWindowText);
        m_loading->gameObject()->SetActive(false);

        m_dialog = DefaultControls::CreatePanel("Native_Dialog", root, kBackdrop);
        Image* window = DefaultControls::CreateImage("Window", m_dialog->transform(), {660, 320}, kWindow);
        m_dialogTitle = DefaultControls::CreateLabel("Title", window->transform(), "", {600, 60}, {0, 110}, 32, kWindowText,
                                Text::Alignment::MiddleLeft);
        m_dialogTitle->bold = true;
        m_dialogText = DefaultControls::CreateLabel("Message", window->transform(), "", {600, 120}, {0, 15}, 26, kWindowText,
                               Text::Alignment::UpperLeft);
        // The label starts empty and is kept by pointer, since each Dialog call brings its own
        // button words.
        m_dialogYes = AddButton("Native_AlertYes", window->transform(), "", {220, 70}, {150, -105}, [this] { Answer(true); })
                          ->GetComponentInChildren<Text>(true);
        // The back key answers a dialog with its second button, as a phone's dialog is cancelled.
        Button* no = AddButton("Native_AlertNo", window->transform(), "", {220, 70}, {-100, -105}, [this] { Answer(false); });
        no->backButton = true;
        m_dialogNo = no->GetComponentInChildren<Text>(true);
        m_dialog->gameObject()->SetActive(false);

        m_sheet = DefaultControls::CreatePanel("Native_ShareSheet", root, kBackdrop);
        Image* sheet = DefaultControls::CreateImage("Sheet", m_sheet->transform(), {900, 260}, kWindow);
        RectOf(sheet)->SetAnchoredPosition({0, -220});
        m_sheetTitle = DefaultControls::CreateLabel("Title", sheet->transform(), "", {840, 50}, {0, 85}, 30, kWindowText, Text::Alignment::MiddleLeft);
        m_sheetLink = DefaultControls::CreateLabel("Link", sheet->transform(), "", {840, 60}, {0, 20}, 22, kAccent, Text::Alignment::MiddleLeft);
        // Hides the sheet first and then opens the link. The link comes from m_sheetLinkValue and
        // not from the label, so what is opened does not depend on what is displayed.
        AddButton("Native_ShareOpen", sheet->transform(), "OPEN LINK", {240, 70}, {150, -75}, [this] {
            const std::string link = m_sheetLinkValue;
            m_sheet->gameObject()->SetActive(false);
            Application::OpenURL(link);
        });
        AddButton("Native_ShareCancel", sheet->transform(), "CANCEL", {240, 70}, {-150, -75},
                  [this] { m_sheet->gameObject()->SetActive(false); });
        m_sheet->gameObject()->SetActive(false);

        m_web = DefaultControls::CreatePanel("Native_WebView", root, kWindow);
        Image* bar = DefaultControls::CreateImage("AddressBar", m_web->transform(), {1280, 56}, Color::FromBytes(224, 224, 224, 255));
        // Positions count from the centre of the 1280 by 720 canvas, so a bar 56 high at 332 ends
        // at 332 + 28 = 360, exactly the top edge.
        RectOf(bar)->SetAnchoredPosition({0, 332});
        m_webAddress = DefaultControls::CreateLabel("Address", bar->transform(), "", {1200, 50}, {0, 0}, 22, kWindowText, Text::Alignment::MiddleLeft);
        m_webTitle = DefaultControls::CreateLabel("Title", m_web->transform(), "", {1100, 80}, {0, 220}, 48, kWindowText);
        m_webTitle->bold = true;
        m_webText = DefaultControls::CreateLabel("Body", m_web->transform(), "", {1100, 300}, {0, 30}, 28, kWindowText, Text::Alignment::UpperCenter);
        m_webButtons = DefaultControls::CreateRect("Links", m_web->transform(), {1200, 100});
        m_webButtons->SetAnchoredPosition({0, -250});
        m_web->gameObject()->SetActive(false);
    }

    // A toast shown while another is up takes over its text and starts the full time again.
    void Toast(const std::string& message)
    {
        m_toastText->text = message;
        m_toast->gameObject()->SetActive(true);
        m_toastLeft = kToastSeconds;
    }

    // Hiding uses the default arguments, which also empties both labels.
    void Loading(bool shown, const std::string& title = {}, const std::string& message = {})
    {
        m_loadingTitle->text = title;
        m_loadingText->text = message;
        m_loading->gameObject()->SetActive(shown);
    }

    void Dialog(const std::string& title, const std::string& message, const std::string& yes, const std::string& no,
                std::function<void(bool)> onAnswer)
    {
        m_dialogTitle->text = title;
        m_dialogText->text = message;
        m_dialogYes->text = yes;
        m_dialogNo->text = no;
        m_onAnswer = std::move(onAnswer);
        m_dialog->gameObject()->SetActive(true);
    }

    void Sheet(const std::string& title, const std::string& link)
    {
        m_sheetTitle->text = title;
        m_sheetLink->text = link;
        m_sheetLinkValue = link;
        m_sheet->gameObject()->SetActive(true);
    }

    // Fills the page, replaces the link buttons of the page before and shows the result. Each pair
    // is an action and its label; pressing a button only reports the action and leaves the page
    // open until WebShown(false).
    void Web(const std::string& address, const std::string& title, const std::string& text,
             const std::vector<std::pair<std::string, std::string>>& links, std::function<void(const std::string&)> onAction)
    {
        m_webAddress->text = address;
        m_webTitle->text = title;
        m_webText->text = text;
        // Buttons are made per page, so the earlier ones have to go first or they would stay
        // beneath the new row.
        for (GameObject* old : m_webLinkButtons)
            Destroy(old);
        m_webLinkButtons.clear();
        const float width = 260.0f;
        const float gap = 30.0f;
        // Centres the row on 0 by finding the middle of its first button. Two links take 2 * 290 -
        // 30 = 550, so x starts at -275 + 130 = -145 and the second button lands at 145. Three
        // links give -290, 0 and 290.
        float x = -(static_cast<float>(links.size()) * (width + gap) - gap) / 2.0f + width / 2.0f;
        for (const auto& [action, label] : links) {
            // The handler outlives the caller's vector, so it needs its own copy of the action.
            const std::string chosen = action;
            Button* b = AddButton("Native_Web_" + action, m_webButtons, label, {width, 76}, {x, 0},
                                  [onAction, chosen] { onAction(chosen); });
            m_webLinkButtons.push_back(b->gameObject());
            x += width + gap;
        }
        WebShown(true);
    }

    void WebShown(bool shown) { m_web->gameObject()->SetActive(shown); }
    bool hasPage() const { return !m_webAddress->text.empty(); }

    // A coroutine takes its parameters by value because it goes on after the caller has returned;
    // references would dangle once it is suspended. The local shared pointer keeps the request
    // alive while done reads from it.
    Routine Fetch(std::string url, std::function<void(const WebRequest&)> done)
    {
        std::shared_ptr<WebRequest> request = WebRequest::Get(url, {.timeoutSeconds = 10.0});
        co_await request;
        done(*request);
    }

    void Update() override
    {
        // Zero or less means that no toast is up, so the object is switched off once, on the frame
        // where the time runs out. Unscaled time keeps a toast from hanging when the game's time
        // is paused.
        if (m_toastLeft > 0.0f) {
            m_toastLeft -= Time::unscaledDeltaTime();
            if (m_toastLeft <= 0.0f)
                m_toast->gameObject()->SetActive(false);
        }
        if (onTick)
            onTick();
    }

private:
    // Order matters here: the dialog is hidden and the callback moved out before it is called. The
    // receiver may open another dialog straight away, and that one must neither be hidden by this
    // call nor have its callback overwritten.
    void Answer(bool positive)
    {
        m_dialog->gameObject()->SetActive(false);
        if (auto answer = std::move(m_onAnswer))
            answer(positive);
    }

    Image* m_toast = nullptr;
    Text* m_toastText = nullptr;
    // Seconds left for the toast on screen.
    float m_toastLeft = 0.0f;
    Image* m_loading = nullptr;
    Text* m_loadingTitle = nullptr;
    Text* m_loadingText = nullptr;
    Image* m_dialog = nullptr;
    Text* m_dialogTitle = nullptr;
    Text* m_dialogText = nullptr;
    Text* m_dialogYes = nullptr;  // the buttons' labels
    Text* m_dialogNo = nullptr;
    // Holds the answer function of the open dialog; Answer takes it out so that one dialog is
    // answered once.
    std::function<void(bool)> m_onAnswer;
    Image* m_sheet = nullptr;
    Text* m_sheetTitle = nullptr;
    Text* m_sheetLink = nullptr;
    std::string m_sheetLinkValue;
    Image* m_web = nullptr;
    Text* m_webAddress = nullptr;
    Text* m_webTitle = nullptr;
    Text* m_webText = nullptr;
    RectTransform* m_webButtons = nullptr;
    // The current page's buttons, kept so that the next page can destroy them.
    std::vector<GameObject*> m_webLinkButtons;
};

// The methods are registered before anything can call them. With notifications left from an
// earlier run the overlay is needed at once, because only its frames look for due ones; otherwise
// it waits for the first window.
DesktopNativeLibrary::DesktopNativeLibrary()
{
    RegisterMethods();
    LoadNotifications();
    if (!m_notifications.empty())
        EnsureOverlay();
}

DesktopNativeLibrary::~DesktopNativeLibrary()
{
    // The overlay may already be gone, so it is reached through the handle. The tick is cleared
    // before Destroy because the object stays until the end of the frame, and an Update in between
    // would call into a library that no longer exists.
    if (GameObject* overlay = m_overlay.Get()) {
        if (Overlay* o = overlay->GetComponent<Overlay>())
            o->onTick = nullptr;
        Component::Destroy(overlay);
    }
}

// Returns the one overlay and builds it when the handle yields none. Callers fetch it anew for
// each use and do not store the pointer.
DesktopNativeLibrary::Overlay* DesktopNativeLibrary::EnsureOverlay()
{
    if (GameObject* existing = m_overlay.Get())
        return existing->GetComponent<Overlay>();
    Canvas* canvas = DefaultControls::CreateCanvas("NativeLibraryCanvas", {1280.0f, 720.0f}, kOverlaySortingOrder);
    GameObject* go = canvas->gameObject();
    Component::DontDestroyOnLoad(go);
    Overlay* overlay = go->AddComponent<Overlay>();
    overlay->Build();
    double nextCheck = 0.0;
    // Looks for due notifications at most once a second. The lambda is mutable because nextCheck
    // lives inside it: a check at 12.3 seconds puts the next one at 13.3. With an empty list it
    // returns without moving nextCheck, so idle frames cost next to nothing.
    overlay->onTick = [this, nextCheck]() mutable {
        const double now = Time::realtimeSinceStartup();
        if (now < nextCheck || m_notifications.empty())
            return;
        nextCheck = now + kNotificationCheckSeconds;
        // Two clocks are in use: the time since startup paces the checks, while due times are
        // compared with the wall clock they were given in.
        const std::int64_t epoch = NowMilliseconds();
        bool changed = false;
        for (auto it = m_notifications.begin(); it != m_notifications.end();) {
            if (it->timeMilliseconds > epoch) {
                ++it;
                continue;
            }
            // By now m_overlay is set, so this finds the existing overlay and does not build a
            // second one.
            EnsureOverlay()->Toast(it->title + ": " + it->message);
            // Erasing yields the next element, which is why only the branch for later
            // notifications advances the iterator.
            it = m_notifications.erase(it);
            changed = true;
        }
        // Saved once after the loop and only on a change, so that a shown notification does not
        // come back in the next run and quiet checks write nothing.
        if (changed)
            SaveNotifications();
    };
    m_overlay = Handle<GameObject>(go);
    return overlay;
}

// The target is looked up by name on every call, so it may be created or replaced after the name
// was given. If no such object exists, the answer is only logged.
void DesktopNativeLibrary::Answer(const std::string& method, const std::string& argument) const
{
    Debug::Log("Native library -> " + m_callbackObject + "." + method + "(" + argument + ")");
    if (GameObject* target = GameObject::Find(m_callbackObject))
        target->SendMessage(method, argument);
}

bool DesktopNativeLibrary::IsInstalled(const std::string& package) const
{
    if (const char* listed = std::getenv(kInstalledVariable); listed && !package.empty()) {
        const std::string_view list(listed);
        // Cuts the list at separators and compares whole pieces, so a package name that is merely
        // part of a longer one does not match. In "a.b, c.d" the pieces are "a.b", an empty one
        // between comma and space, and "c.d". The loop condition stops before substr could be
        // given a start beyond the end, which would throw.
        for (std::size_t at = 0; at <= list.size();) {
            const std::size_t end = std::min(list.find_first_of(", \t\n", at), list.size());
            if (list.substr(at, end - at) == package)
                return true;
            at = end + 1;
        }
    }
    std::ifstream in(NativeFolder() / "installed_packages.txt");
    for (std::string line; std::getline(in, line);) {
        // Drops carriage returns and spaces at the end, so a list saved with Windows line endings
        // matches too.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line == package)
            return true;
    }
    return false;
}

void DesktopNativeLibrary::ShowSheet(const std::string& title, const std::string& link)
{
    EnsureOverlay()->Sheet(title, link);
}

std::vector<std::pair<std::string, std::string>> DesktopNativeLibrary::CallbackLinks(const std::string& html)
{
    // Group 1 is the action and group 2 the label, matched up to the nearest closing tag. The href
    // must be the first attribute, and links to ordinary addresses are passed over. <a
    // href="callback:rateit"><b>Rate</b> us</a> gives "rateit" and "Rate us".
    static const std::regex link(R"re(<a\s+href\s*=\s*"callback:([^"]*)"[^>]*>([\s\S]*?)</a>)re", std::regex::icase);
    std::vector<std::pair<std::string, std::string>> out;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), link); it != std::sregex_iterator(); ++it)
        out.emplace_back((*it)[1].str(), StripTags((*it)[2].str()));
    return out;
}

// Starts the fetch and returns at once; the page appears when the request has finished, well or
// badly. The address is stored right away, which is what lets showWebView without arguments bring
// the view back.
void DesktopNativeLibrary::LoadPage(const std::string& url)
{
    m_pageUrl = url;
    Overlay* overlay = EnsureOverlay();
    overlay->StartCoroutine(overlay->Fetch(url, [this, url](const WebRequest& request) {
        Overlay* o = EnsureOverlay();
        auto onAction = [this](const std::string& action) { Answer("WebViewCallback", action); };
        if (!request.succeeded()) {
            // A failed fetch still shows a page with one button, which sends "no" through the same
            // callback, so the player has a way to answer without a connection.
            o->Web(url, "Page not available", request.error(), {{"no", "BACK"}}, onAction);
            return;
        }
        const std::string& html = request.text();
        static const std::regex title(R"re(<title>([^<]*)</title>)re", std::regex::icase);
        std::smatch m;
        // The address stands in for a page that has no title.
        const std::string heading = std::regex_search(html, m, title) ? m[1].str() : url;
        // Links, the head and first-level headings are taken out with their content before the
        // tags are stripped: links come back as buttons, and the page's title has its own label. A
        // space replaces each, so that the words around it do not run together.
        static const std::regex anchors(R"re(<a\s[^>]*>[\s\S]*?</a>|<head>[\s\S]*?</head>|<h1[^>]*>[\s\S]*?</h1>)re",
                                        std::regex::icase);
        std::string text = StripTags(std::regex_replace(html, anchors, " "));
        if (text.size() > kPageTextLimit)
            text = text.substr(0, kPageTextLimit) + "...";
        o->Web(url, heading, text, CallbackLinks(html), onAction);
    }));
}

void DesktopNativeLibrary::LoadNotifications()
{
    std::ifstream in(NativeFolder() / "notifications.json");
    // No file simply means that nothing was ever scheduled, so it is not worth a warning.
    if (!in)
        return;
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = JsonUtility::FromJson<NotificationList>(text.str());
    // A file that cannot be parsed leaves the list empty. Entries already past their time are kept
    // here and come up at the first check.
    if (parsed)
        m_notifications = std::move(parsed.value->notifications);
    else
        Debug::LogWarning("Native library: unreadable notifications file, ignored: " + parsed.error);
}

void DesktopNativeLibrary::SaveNotifications() const
{
    std::error_code ec;
    std::filesystem::create_directories(NativeFolder(), ec);
    const std::filesystem::path file = NativeFolder() / "notifications.json";
    // The text goes to a second file that then replaces the real one by renaming, so a write cut
    // short does not leave half a list under the real name.
    const std::filesystem::path temporary = NativeFolder() / "notifications.json.tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << JsonUtility::ToJson(NotificationList{m_notifications});
        // On a failed write this returns before the rename and the earlier file stays as it was.
        // The block ends here so that the stream is closed before its file is renamed.
        if (!out)
            return;
    }
    std::filesystem::rename(temporary, file, ec);
}

// An unknown name is a warning and an empty value, not an error, so a caller that uses more of the
// phone library keeps running.
NativeObject::Value DesktopNativeLibrary::Call(std::string_view method, const std::vector<Value>& args)
{
    const auto it = m_methods.find(method);
    if (it == m_methods.end()) {
        Debug::LogWarning("Native library: no method " + std::string(method));
        return {};
    }
    return it->second(args);
}

void DesktopNativeLibrary::RegisterMethods()
{
    auto text = [](const std::vector<Value>& a, std::size_t i) {
        const std::string* s = TextArg(a, i);
        return s ? *s : std::string();
    };
    m_methods["Initilize"] = [this, text](const std::vector<Value>& a) -> Value {
        m_callbackObject = text(a, 0);
        return {};
    };
    m_methods["isAppInstalled"] = [this, text](const std::vector<Value>& a) -> Value { return IsInstalled(text(a, 0)); };
    m_methods["showMessage"] = [this, text](const std::vector<Value>& a) -> Value {
        EnsureOverlay()->Toast(text(a, 0));
        return {};
    };
    m_methods["showLoading"] = [this, text](const std::vector<Value>& a) -> Value {
        EnsureOverlay()->Loading(true, text(a, 0), text(a, 1));
        return {};
    };
    m_methods["dismissLoading"] = [this](const std::vector<Value>&) -> Value {
        EnsureOverlay()->Loading(false);
        return {};
    };
    m_methods["nativeShare"] = [this, text](const std::vector<Value>& a) -> Value {
        const std::string package = text(a, 0);
        const std::string link = text(a, 1);
        m_shares.push_back({package, link});
        Debug::Log("Native library: share to " + package + ": " + link);
        if (!IsInstalled(package)) {
            // The game names the missing application itself.
            Answer("OnShareAppNotFound", package);
            return {};
        }
        ShowSheet("Share with " + package, link);
        return {};
    };
    m_methods["nativeIntentShare"] = [this, text](const std::vector<Value>& a) -> Value {
        const std::string link = text(a, 0);
        m_shares.push_back({"", link});
        Debug::Log("Native library: share: " + link);
        ShowSheet("Share", link);
        return {};
    };
    m_methods["showWebView"] = [this, text](const std::vector<Value>& a) -> Value {
        if (a.empty()) {
            if (!m_pageUrl.empty())
                EnsureOverlay()->WebShown(true);
            return {};
        }
        if (!text(a, 1).empty())
            m_callbackObject = text(a, 1);
        LoadPage(text(a, 0));
        return {};
    };
    m_methods["hideWebView"] = [this](const std::vector<Value>&) -> Value {
        EnsureOverlay()->WebShown(false);
        return {};
    };
    m_methods["showAlertDialog"] = [this, text](const std::vector<Value>& a) -> Value {
        EnsureOverlay()->Dialog(text(a, 0), text(a, 1), text(a, 2), text(a, 3),
                                [this](bool positive) { Answer("AlertCallback", positive ? "yes" : "no"); });
        return {};
    };
    m_methods["hideIcon"] = [this](const std::vector<Value>& a) -> Value {
        m_iconHidden = true;
        Debug::Log("Native library: launcher icon hidden after " + std::to_string(IntArg(a, 0).value_or(0)) +
                   " ms, shown again after " + std::to_string(IntArg(a, 1).value_or(0)) + " ms");
        return {};
    };
    m_methods["unHideIcon"] = [this](const std::vector<Value>&) -> Value {
        m_iconHidden = false;
        Debug::Log("Native library: launcher icon shown");
        return {};
    };
    m_methods["SetNotification"] = [this, text](const std::vector<Value>& a) -> Value {
        const int id = static_cast<int>(IntArg(a, 0).value_or(0));
        std::erase_if(m_notifications, [id](const Notification& n) { return n.id == id; });
        m_notifications.push_back({id, IntArg(a, 1).value_or(0), text(a, 2), text(a, 3)});
        SaveNotifications();
        EnsureOverlay();  // its frames look for due notifications
        return {};
    };
    m_methods["CancelNotification"] = [this](const std::vector<Value>& a) -> Value {
        const int id = static_cast<int>(IntArg(a, 0).value_or(0));
        std::erase_if(m_notifications, [id](const Notification& n) { return n.id == id; });
        SaveNotifications();
        return {};
    };
    m_methods["createNotificationChannel"] = [text](const std::vector<Value>& a) -> Value {
        Debug::Log("Native library: notification channel " + text(a, 2) + " (" + text(a, 0) + ")");
        return {};
    };
}
