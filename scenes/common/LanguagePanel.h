#pragma once
// The language panel as a scene builds it: a dimmed backdrop with one button per language of the
// table, each showing the language's own name, the current one highlighted, and a close button.
// It starts hidden; whatever opens it activates its root.

class GameObject;
class LanguageSelection;
class Transform;

namespace LanguagePanel {

// Builds the panel under `parent` (a canvas or a page set, drawn above what opens it).
LanguageSelection* Build(Transform* parent);
// A button on `panel` that opens the language panel, `centre` in the panel's canvas units.
void AddOpenButton(Transform* panel, float centreX, float centreY, LanguageSelection* languages);

} // namespace LanguagePanel
