/*
 * Projects a point above the ghost onto the screen each frame, hides the label when that point is
 * out of view, and otherwise places it in canvas units from the centre. All tags share g_placed,
 * so a tag that runs later in the frame moves up past the names already there.
 */
#include "race/hud/GhostNameTag.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The names placed so far in this frame, canvas units from the canvas's centre.
struct Placed {
    int frame = -1;
    std::vector<Vector2> at;
};
Placed g_placed;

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
    Vector2 place = canvas->ScreenToCanvas({at.x, at.y}, screen) - canvas->SizeOn(screen) * 0.5f;
    // The first visible tag of a new frame empties the list; otherwise last frame's places would
    // push the names upwards.
    if (g_placed.frame != Time::frameCount()) {
        g_placed.frame = Time::frameCount();
        g_placed.at.clear();
    }
    const auto crowded = [&place](Vector2 other) {
        return std::fabs(other.x - place.x) < kLineWidth && std::fabs(other.y - place.y) < kLineHeight;
    };
    // The comparison is strict, so one step is enough to clear a name: two tags at the same spot
    // end up exactly 28 units apart.
    while (std::any_of(g_placed.at.begin(), g_placed.at.end(), crowded))
        place.y += kLineHeight;
    g_placed.at.push_back(place);
    static_cast<RectTransform*>(label->transform())->SetAnchoredPosition(place);
}
