/*
 * Answers a graphic's questions from its object at the time of the call, caching nothing.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

RectTransform* Graphic::rectTransform() const
{
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const
{
    return gameObject()->GetComponentInParent<Canvas>();
}

Color Graphic::drawColor() const
{
    // The handle gives null once no control claims this graphic, and the plain colour is used.
    const Selectable* source = m_tintSource.Get();
    return source ? color * source->tintColor() : color;
}
