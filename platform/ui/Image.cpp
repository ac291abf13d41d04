/*
 * Sets an image's fill and size, and cuts a Sliced image into parts by crossing four x and four y
 * positions, with matching texture coordinates, into a grid of nine.
 */
#include "platform/ui/Image.h"

#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"

void Image::SetFillAmount(float amount)
{
    m_fillAmount = Mathf::Clamp01(amount);
}

void Image::SetNativeSize()
{
    if (RectTransform* rt = rectTransform(); rt && sprite)
        rt->SetSizeDelta(sprite.size);
}

int Image::Slices(const Rect& rect, std::array<Slice, 9>& out) const
{
    if (type != Type::Sliced || !sprite || sprite.border <= 0.0f || sliceSize <= 0.0f || sprite.size.x <= 0.0f ||
        sprite.size.y <= 0.0f)
        return 0;
    // Half the shorter side is the limit, so opposite corners meet but don't overlap. A 100 by 20
    // rectangle with sliceSize 16 gets an edge of 10; the middle row then has no height and six
    // parts are returned.
    const float edge = Mathf::Min(sliceSize, Mathf::Min(rect.width, rect.height) * 0.5f);
    if (edge <= 0.0f)
        return 0;
    const float u = Mathf::Min(sprite.border / sprite.size.x, 0.5f);
    const float v = Mathf::Min(sprite.border / sprite.size.y, 0.5f);
    const float xs[4] = {rect.x, rect.x + edge, rect.x + rect.width - edge, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + edge, rect.y + rect.height - edge, rect.y + rect.height};
    const float us[4] = {0.0f, u, 1.0f - u, 1.0f};
    const float vs[4] = {0.0f, v, 1.0f - v, 1.0f};
    // The middle first: with a plain middle the eight picture parts then follow one another and
    // draw together.
    int count = 0;
    for (const int part : {4, 0, 1, 2, 3, 5, 6, 7, 8}) {
        const int row = part / 3, column = part % 3;
        const float w = xs[column + 1] - xs[column], h = ys[row + 1] - ys[row];
        // Collapsed parts take no slot, so only the first count entries of out are written.
        if (w <= 0.0f || h <= 0.0f)
            continue;
        out[static_cast<std::size_t>(count++)] = {
            {xs[column], ys[row], w, h},
            {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]},
            part == 4};
    }
    return count;
}
