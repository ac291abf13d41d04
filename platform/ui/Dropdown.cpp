/*
 * Holds a chosen index into the options, shows it in the caption, and builds the open list afresh
 * from ordinary buttons each time it opens. Both setters and the list's buttons change the value
 * through Set, which stores it, refreshes the caption and then notifies if asked. The handle to
 * the list object doubles as the open or closed state: Show fills it, Hide clears it.
 */
#include "platform/ui/Dropdown.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void Dropdown::SetValue(int index)
{
    Set(index, true);
}

void Dropdown::SetValueWithoutNotify(int index)
{
    Set(index, false);
}

void Dropdown::Set(int index, bool notify)
{
    // The empty case is split off because the upper bound would be -1. With three options, an
    // index of 7 becomes 2 and -1 becomes 0.
    const int clamped = options.empty() ? 0 : Mathf::Clamp(index, 0, static_cast<int>(options.size()) - 1);
    if (clamped == m_value)
        return;
    // Stored and shown before the event, so a listener reading value() or the caption finds the
    // new choice.
    m_value = clamped;
    RefreshShownValue();
    if (notify)
        onValueChanged.Invoke(m_value);
}

void Dropdown::RefreshShownValue()
{
    const OptionData* option = options.empty() ? nullptr : &options[static_cast<std::size_t>(m_value)];
    if (Text* caption = captionText.Get())
        caption->text = option ? option->text : std::string();
    if (Image* image = captionImage.Get()) {
        image->sprite = option ? option->image : Sprite{};
        image->SetEnabled(image->sprite ? true : false);
    }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts)
{
    for (const std::string& t : texts)
        options.push_back({t, {}});
    // Options added to an empty drop-down put the first one in the caption at once, without
    // raising onValueChanged.
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    options.clear();
    // Reset directly rather than through Set, so listeners are not told.
    m_value = 0;
    RefreshShownValue();
}

void Dropdown::Show()
{
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    const auto* self = dynamic_cast<RectTransform*>(transform());
    if (isExpanded() || !canvas || !self || !IsInteractable())
        return;
    // The list lives on the root canvas, last, so it is drawn over everything else there; it
    // starts at the drop-down's lower edge and has its width.
    Canvas* root = canvas;
    while (!root->isRootCanvas())
        root = root->transform()->parent()->gameObject()->GetComponentInParent<Canvas>();
    const Rect r = self->rect();
    const Vector2 lowerLeft = self->localToCanvas().Apply(r.min());
    const auto rows = static_cast<float>(options.size());
    Image* list = DefaultControls::CreateImage("Dropdown List", root->transform(), {r.width, rows * itemHeight});
    RectTransform* listRect = list->rectTransform();
    listRect->SetAnchors(Vector2::zero(), Vector2::zero());
    // With its top left corner as pivot, the list hangs down from the anchored point.
    listRect->SetPivot({0.0f, 1.0f});
    listRect->SetAnchoredPosition(lowerLeft);
    // The listeners hold a handle instead of a bare this, and check it when clicked.
    const Handle<Dropdown> owner(this);
    for (std::size_t i = 0; i < options.size(); ++i) {
        const int index = static_cast<int>(i);
        Button* item = DefaultControls::CreateButton("Item " + std::to_string(i) + ": " + options[i].text, list->transform(),
                                                     options[i].text, {r.width, itemHeight});
        // DefaultControls made it with a RectTransform.
        auto* itemRect = static_cast<RectTransform*>(item->transform());
        itemRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        // Row centres measured down from the list's top: at a height of 40, row 0 sits at -20 and
        // row 1 at -60.
        itemRect->SetAnchoredPosition({0.0f, -(static_cast<float>(i) + 0.5f) * itemHeight});
        item->onClick.AddListener([owner, index] {
            if (Dropdown* d = owner.Get()) {
                // Picking the option already chosen raises no event but still closes the list.
                d->SetValue(index);
                d->Hide();
            }
        });
    }
    m_list = list->gameObject();
}

void Dropdown::Hide()
{
    // Inactive at once, so the closing click cannot reach the list in the same frame.
    if (GameObject* list = m_list.Get()) {
        list->SetActive(false);
        Destroy(list);
    }
    m_list = Handle<GameObject>();
}

void Dropdown::OnPointerClick(const PointerEventData& /*eventData*/)
{
    if (!IsInteractable())
        return;
    if (isExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Start()
{
    RefreshShownValue();
}

void Dropdown::OnDisable()
{
    Selectable::OnDisable();
    // The list hangs under the root canvas, not under this object, so it would stay on screen if
    // it were not closed here.
    Hide();
}
