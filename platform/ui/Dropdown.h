#pragma once
// A control that picks one of a list of options (a language list). Its caption shows the chosen
// option. A click opens the list on top of the canvas: one button per option, named
// "Item <index>: <text>"; clicking one chooses it and closes the list, clicking the drop-down
// again closes it unchanged.

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"

#include <string>
#include <vector>

class GameObject;
class Image;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        Sprite image;
    };

    // scene data
    std::vector<OptionData> options;
    Handle<Text> captionText;
    Handle<Image> captionImage;
    float itemHeight = 40.0f;  // canvas units, one row of the open list

    Event<int> onValueChanged;

    // The chosen option's index; 0 when there are no options.
    int value() const { return m_value; }
    // Clamped to the options; raises onValueChanged and refreshes the caption when it changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // Writes the chosen option into the caption.
    void RefreshShownValue();
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    bool isExpanded() const { return static_cast<bool>(m_list); }
    void Show();
    void Hide();

    void OnPointerClick(const PointerEventData& eventData) override;

    // engine hooks
    void Start() override;
    void OnDisable() override;

private:
    void Set(int index, bool notify);

    int m_value = 0;
    Handle<GameObject> m_list;
};
