/*
 * Blends the chosen colours towards targetColor frame by frame, then sets them to it exactly and
 * draws the next random, opaque target.
 */
#include "race/hud/ColorChange.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void ColorChange::Update()
{
    const float dt = Time::deltaTime();
    if (timeLeft > dt) {
        // The share is taken of the time still left, which makes the glide even: with 0.2 s left
        // and frames of 0.05 s it is 1/4, 1/3, then 1/2, and the last frame lands on the target.
        Paint(targetColor, false, Mathf::Clamp01(dt / timeLeft));
        timeLeft -= dt;
        return;
    }
    Paint(targetColor, true, 1.0f);
    std::uniform_real_distribution<float> channel(0.0f, 1.0f);
    const float r = channel(m_random);
    const float g = channel(m_random);
    const float b = channel(m_random);
    targetColor = Color{r, g, b, 1.0f};
    timeLeft = kStepSeconds;
}

void ColorChange::Paint(Color colour, bool replace, float t)
{
    if (Is_Image)
        if (Image* image = GetComponent<Image>())
            image->color = replace ? colour : Color::Lerp(image->color, colour, t);
    if (Is_Text)
        if (Text* text = GetComponent<Text>())
            text->color = replace ? colour : Color::Lerp(text->color, colour, t);
    if (Is_Mesh)
        if (MeshRenderer* mesh = GetComponent<MeshRenderer>())
            mesh->material.color = replace ? colour : Color::Lerp(mesh->material.color, colour, t);
}
