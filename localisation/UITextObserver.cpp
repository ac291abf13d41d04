/*
 * Writes translations into the object's text and, for a follower, notices when the game has
 * replaced them. m_shown keeps the last text written here, so a difference in LateUpdate means new
 * text from the game and triggers a redraw.
 */
#include "localisation/UITextObserver.h"

#include "localisation/LanguageHandler.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"

std::string* UITextObserver::Target()
{
    if (Text* text = m_text.Get())
        return &text->text;
    if (Text* text = GetComponent<Text>()) {
        m_text = text;
        textHolder = nullptr;
        return &text->text;
    }
    textHolder = GetComponent<TextMesh>();
    return textHolder ? &textHolder->text : nullptr;
}

void UITextObserver::RefreshKey()
{
    if (!followsText)
        return;
    std::string* target = Target();
    // Text equal to m_shown is this observer's own output; taking it as the key would lose the
    // original words.
    if (target && (!m_hasShown || *target != m_shown))
        key = *target;
}

void UITextObserver::OnLanguageChanged(const std::string& value)
{
    std::string* target = Target();
    if (!target)
        return;
    // A follower translates the fixed words of what the game wrote, and leaves the rest (numbers,
    // names) as written.
    *target = followsText ? LanguageHandler::TranslateText(key) : value;
    // Without this copy, LateUpdate would take the translation for a change by the game.
    m_shown = *target;
    m_hasShown = true;
}

void UITextObserver::LateUpdate()
{
    if (!followsText || !m_hasShown)
        return;
    const std::string* target = Target();
    if (target && *target != m_shown)
        LanguageHandler::Redraw(*this);
}
