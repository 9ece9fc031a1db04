/*
 * Colours a graphic's mesh along a direction. Both effects hand Tint a function from gradient
 * parameter to colour; Tint builds the direction and the matrix with the helpers here, then
 * multiplies each vertex colour by the result.
 */
#include "presentation/ui/gradients/UIGradient.h"

#include <algorithm>
#include <cmath>

namespace Core::UI {

using Platform::Vector2;
using Platform::Engine::Color;

Vector2 UIGradientUtils::RotationDir(float angle) {
    const float radians = angle * 0.017453292f;
    return {std::cos(radians), std::sin(radians)};
}

Vector2 UIGradientUtils::CompensateAspectRatio(const Platform::Ui::Rect& rect, Vector2 dir) {
    const Vector2 scaled{dir.x * rect.height / rect.width, dir.y};
    const float length = scaled.Length();
    // Written as a negation so that a NaN length also gives the zero direction, for which the
    // parameter is 0.5 everywhere.
    if (!(length > 0.00001f)) return {};
    return {scaled.x / length, scaled.y / length};
}

// Tint uses only the y row. For a 100 by 100 rectangle starting at (-50, -50) and angle 0, it is y
// / 100 + 0.5: 0 at the bottom edge and 1 at the top.
Matrix2x3 UIGradientUtils::LocalPositionMatrix(const Platform::Ui::Rect& rect, Vector2 dir) {
    const float c = dir.x, s = dir.y;
    const float ax = rect.x / rect.width + 0.5f;
    const float ay = rect.y / rect.height + 0.5f;
    return Matrix2x3(c / rect.width, s / rect.height, -(ax * c - ay * s - 0.5f), s / rect.width,
                     c / rect.height, -(ax * s + ay * c - 0.5f));
}

void UIGradientSimple::UpdateColor(Color top, Color bottom) {
    m_color1 = top;
    m_color2 = bottom;
    // The colours are read only in ModifyMesh, so the mesh has to be rebuilt for them to appear.
    MarkGraphicDirty();
}

void UIGradientSimple::ModifyMesh(Platform::Ui::VertexHelper& vh) {
    if (!IsActiveAndEnabled()) return;
    const Platform::Ui::Graphic* graphic = GetGraphic();
    if (!graphic) return;
    const Color far = m_color1, near = m_color2;
    UIGradientUtils::Tint(vh, graphic->LocalSpaceRect(), m_angle, m_ignoreRatio, [&](float t) {
        // Corners can fall outside the range: at 45 degrees the top right of a centred square gets
        // about 1.21. NaN passes through clamp unchanged, so it is mapped to the near colour
        // first.
        t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
        return Color{near.r + (far.r - near.r) * t, near.g + (far.g - near.g) * t,
                     near.b + (far.b - near.b) * t, near.a + (far.a - near.a) * t};
    });
}

std::unique_ptr<Platform::Engine::Behaviour> UIGradientSimple::Clone() const {
    auto copy = std::make_unique<UIGradientSimple>();
    copy->m_color1 = m_color1;
    copy->m_color2 = m_color2;
    copy->m_angle = m_angle;
    copy->m_ignoreRatio = m_ignoreRatio;
    return copy;
}

void UIGradientComplex::ModifyMesh(Platform::Ui::VertexHelper& vh) {
    if (!IsActiveAndEnabled()) return;
    const Platform::Ui::Graphic* graphic = GetGraphic();
    if (!graphic) return;
    UIGradientUtils::Tint(vh, graphic->LocalSpaceRect(), m_angle, m_ignoreRatio,
                          [&](float t) { return gradient.Evaluate(t); });
}

std::unique_ptr<Platform::Engine::Behaviour> UIGradientComplex::Clone() const {
    auto copy = std::make_unique<UIGradientComplex>();
    copy->gradient = gradient;
    copy->m_angle = m_angle;
    copy->m_ignoreRatio = m_ignoreRatio;
    return copy;
}

}  // namespace Core::UI
