#pragma once

#include "platform/math/Gradient.h"
#include "platform/ui/MeshEffect.h"

namespace Core::UI {

// A 2x3 matrix over 2D positions.
struct Matrix2x3 {
    float m00, m01, m02, m10, m11, m12;
    Matrix2x3(float m00, float m01, float m02, float m10, float m11, float m12)
        : m00(m00), m01(m01), m02(m02), m10(m10), m11(m11), m12(m12) {}
    // (m00 x - m01 y + m02, m10 x + m11 y + m12)
    friend Platform::Vector2 operator*(const Matrix2x3& m, Platform::Vector2 v) {
        return {m.m00 * v.x - m.m01 * v.y + m.m02, m.m10 * v.x + m.m11 * v.y + m.m12};
    }
};

// The geometry the gradient effects share.
struct UIGradientUtils {
    // (cos a, sin a) of the angle in degrees.
    static Platform::Vector2 RotationDir(float angle);
    // The direction with x scaled by height / width, normalised (zero when too short).
    static Platform::Vector2 CompensateAspectRatio(const Platform::Ui::Rect& rect,
                                                   Platform::Vector2 dir);
    // Its product with a position gives, in y, the gradient parameter there: 0.5 at the centre
    // of the rectangle, 0 and 1 at its ends along dir.
    static Matrix2x3 LocalPositionMatrix(const Platform::Ui::Rect& rect, Platform::Vector2 dir);
    // The gradient parameter of every vertex of the graphic's mesh, handed to `colorAt`; the
    // vertex colour becomes its product with the result. A rectangle without area is left alone.
    template <typename F>
    static void Tint(Platform::Ui::VertexHelper& vh, const Platform::Ui::Rect& rect, float angle,
                     bool ignoreRatio, F colorAt);
};

// Tints a graphic from m_color2 at the near end to m_color1 at the far end (bottom to top at
// angle 0, left to right at 90).
class UIGradientSimple : public Platform::Ui::BaseMeshEffect {
public:
    Platform::Engine::Color m_color1{1, 1, 1, 1};
    Platform::Engine::Color m_color2{1, 1, 1, 1};
    float m_angle = 0;
    // On: the angle holds in the rectangle's normalised space; off: on screen.
    bool m_ignoreRatio = true;

    // Sets both colours and rebuilds the graphic's mesh.
    void UpdateColor(Platform::Engine::Color top, Platform::Engine::Color bottom);
    void ModifyMesh(Platform::Ui::VertexHelper& vh) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Tints a graphic along a colour gradient evaluated from the near end (0) to the far end (1).
class UIGradientComplex : public Platform::Ui::BaseMeshEffect {
public:
    Platform::Engine::Gradient gradient;
    float m_angle = 0;
    bool m_ignoreRatio = true;

    void ModifyMesh(Platform::Ui::VertexHelper& vh) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

template <typename F>
void UIGradientUtils::Tint(Platform::Ui::VertexHelper& vh, const Platform::Ui::Rect& rect,
                           float angle, bool ignoreRatio, F colorAt) {
    if (!(rect.width > 0) || !(rect.height > 0)) return;
    Platform::Vector2 dir = RotationDir(angle);
    if (!ignoreRatio) dir = CompensateAspectRatio(rect, dir);
    const Matrix2x3 local = LocalPositionMatrix(rect, dir);
    Platform::Ui::UIVertex vertex;
    for (int i = 0; i < vh.CurrentVertCount(); ++i) {
        vh.PopulateUIVertex(vertex, i);
        const float t = (local * Platform::Vector2{vertex.position.x, vertex.position.y}).y;
        const Platform::Engine::Color tint = colorAt(t);
        const Platform::Engine::Color own = vertex.color.ToColor();
        vertex.color = Platform::Ui::Color32::From(
            {tint.r * own.r, tint.g * own.g, tint.b * own.b, tint.a * own.a});
        vh.SetUIVertex(vertex, i);
    }
}

}  // namespace Core::UI
