#pragma once
// Base of everything a canvas draws (text, images). The renderer draws each active, enabled
// graphic of a visible element in drawColor(); the event system hits graphics that are raycast
// targets, whatever their colour or alpha.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"

class Canvas;
class RectTransform;
class Selectable;

class Graphic : public Component {
public:
    // Data for a subsystem: no update hooks, so the engine's update passes skip it.
    bool isBehaviour() const override { return false; }
    // Listed by the world while live; the renderer also tells graphics apart from other
    // components by this kind.
    const std::type_info* registryKind() const override { return &typeid(Graphic); }

    // scene data
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The canvas this graphic is drawn on (the nearest one up the hierarchy), or null.
    Canvas* canvas() const;
    // color times the state tint of the button or toggle that uses this graphic as its target.
    Color drawColor() const;

    // Which of the drawn kinds this is, so the renderer picks its drawing without a cast.
    enum class Kind { Image, RawImage, Text };
    Kind kind() const { return m_kind; }

protected:
    explicit Graphic(Kind kind) : m_kind(kind) {}

private:
    friend class Selectable;
    Handle<Selectable> m_tintSource;
    Kind m_kind;
};
