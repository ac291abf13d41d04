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
