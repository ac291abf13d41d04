/*
 * Shows the current language in the drop-down and passes each choice to the language handler by
 * name, not by position.
 */
#include "localisation/SelectLanguageHandler.h"

#include "localisation/LanguageHandler.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"

void SelectLanguageHandler::Start()
{
    if (!dropDownListMultiLanguage)
        return;
    // Set without notifying, and before the listener is added, so showing the current language
    // does not count as a choice.
    dropDownListMultiLanguage->SetValueWithoutNotify(LanguageHandler::currentLanguageIndex());
    // The listener may be called after this component is gone, so it holds a handle and not a bare
    // pointer.
    Handle<SelectLanguageHandler> self(this);
    dropDownListMultiLanguage->onValueChanged.AddListener([self](int) {
        if (SelectLanguageHandler* handler = self.Get())
            handler->SelectLanguage();
    });
}

void SelectLanguageHandler::SelectLanguage()
{
    if (!dropDownListMultiLanguage)
        return;
    const int chosen = dropDownListMultiLanguage->value();
    const auto& options = dropDownListMultiLanguage->options;
    std::string caption;
    if (Text* text = dropDownListMultiLanguage->captionText.Get())
        caption = text->text;
    else if (chosen >= 0 && chosen < static_cast<int>(options.size()))
        caption = options[static_cast<std::size_t>(chosen)].text;
    if (LanguageHandler* handler = LanguageHandler::Instance())
        handler->SetLanguageIndex(caption);
}
