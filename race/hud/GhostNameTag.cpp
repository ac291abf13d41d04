#include "race/hud/GhostNameTag.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Nearer than this in front of the camera, metres, the tag would sit over the camera itself.
constexpr float kNearestMetres = 0.5f;

} // namespace

void GhostNameTag::LateUpdate()
{
    const Camera* camera = Camera::main();
    if (!label || !canvas || !camera)
        return;
    const Vector3 at = camera->WorldToScreenPoint(transform()->position() + Vector3{0.0f, kHeightMetres, 0.0f});
    const Vector2 screen{static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())};
    const bool shown = at.z > kNearestMetres && at.x >= 0.0f && at.y >= 0.0f && at.x <= screen.x && at.y <= screen.y;
    if (label->gameObject()->activeSelf() != shown)
        label->gameObject()->SetActive(shown);
    if (!shown || screen.x <= 0.0f || screen.y <= 0.0f)
        return;
    const Vector2 onCanvas = canvas->ScreenToCanvas({at.x, at.y}, screen);
    static_cast<RectTransform*>(label->transform())->SetAnchoredPosition(onCanvas - canvas->SizeOn(screen) * 0.5f);
}
