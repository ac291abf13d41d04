/*
 * Relays six pointer callbacks to public events: each handler override invokes the event of the
 * same kind at once and passes the pointer data by reference. It keeps no state about the pointer
 * and filters nothing, so listeners must track held or released themselves.
 */
#pragma once
// Forwards the pointer events of its object to listeners, for on-screen controls that act while
// held (throttle, brake) and for swipe areas.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerEventHandlers.h"

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    Event<const PointerEventData&> pointerDown;
    Event<const PointerEventData&> pointerUp;
    Event<const PointerEventData&> pointerClick;
    Event<const PointerEventData&> beginDrag;
    Event<const PointerEventData&> drag;
    Event<const PointerEventData&> endDrag;

    // The reference belongs to the caller, so a listener that needs the data after the callback
    // should copy the fields it uses.
    void OnPointerDown(const PointerEventData& e) override { pointerDown.Invoke(e); }
    void OnPointerUp(const PointerEventData& e) override { pointerUp.Invoke(e); }
    void OnPointerClick(const PointerEventData& e) override { pointerClick.Invoke(e); }
    void OnBeginDrag(const PointerEventData& e) override { beginDrag.Invoke(e); }
    void OnDrag(const PointerEventData& e) override { drag.Invoke(e); }
    void OnEndDrag(const PointerEventData& e) override { endDrag.Invoke(e); }
};
