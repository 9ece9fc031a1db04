/*
 * Builds ready-made tweens over single fields of graphics, canvas groups, rect transforms and
 * scene objects. The functions hand Tweens::To a getter and a setter for the field with the end
 * value and duration, then link the tween to the object and name it as target. No start value is
 * passed; the getter is there to supply it. Nothing here kills an earlier tween on the same field,
 * so a caller that must not have two at once kills the old one first.
 */
#include "platform/tween/UiTweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectTransform.h"

namespace Platform::Tweening {

Tween DOFade(Ui::Graphic& graphic, float endAlpha, float duration) {
    // The lambdas are used after this function has returned, so they hold their own copy of the
    // pointer; the link keeps them from running once the graphic is gone.
    Ui::Graphic* g = &graphic;
    return Tweens::To<float>([g] { return g->color.a; }, [g](const float& a) { g->color.a = a; },
                             endAlpha, duration)
        .SetLink(graphic)
        .SetTarget(graphic);
}

// Writes all four channels, alpha included, so this and DOFade on one graphic overwrite each
// other's alpha while both run. No dirty call is needed, because Graphic::GetMesh compares the
// colour with the one it last built.
Tween DOColor(Ui::Graphic& graphic, Engine::Color endColor, float duration) {
    Ui::Graphic* g = &graphic;
    return Tweens::To<Engine::Color>([g] { return g->color; },
                                     [g](const Engine::Color& c) { g->color = c; }, endColor,
                                     duration)
        .SetLink(graphic)
        .SetTarget(graphic);
}

// Changes one factor of CanvasGroup::GroupAlpha: at 0.5 under a parent group of 0.5, the subtree
// shows at 0.25.
Tween DOFade(Ui::CanvasGroup& group, float endAlpha, float duration) {
    Ui::CanvasGroup* g = &group;
    return Tweens::To<float>([g] { return g->alpha; }, [g](const float& a) { g->alpha = a; },
                             endAlpha, duration)
        .SetLink(group)
        .SetTarget(group);
}

Tween DOAnchorPos(Ui::RectTransform& rect, Vector2 endPosition, float duration) {
    Ui::RectTransform* r = &rect;
    return Tweens::To<Vector2>([r] { return r->anchoredPosition; },
                               [r](const Vector2& v) { r->anchoredPosition = v; }, endPosition,
                               duration)
        .SetLink(rect)
        .SetTarget(rect);
}

Tween DOAnchorMin(Ui::RectTransform& rect, Vector2 endAnchor, float duration) {
    Ui::RectTransform* r = &rect;
    return Tweens::To<Vector2>([r] { return r->anchorMin; },
                               [r](const Vector2& v) { r->anchorMin = v; }, endAnchor, duration)
        .SetLink(rect)
        .SetTarget(rect);
}

Tween DOAnchorMax(Ui::RectTransform& rect, Vector2 endAnchor, float duration) {
    Ui::RectTransform* r = &rect;
    return Tweens::To<Vector2>([r] { return r->anchorMax; },
                               [r](const Vector2& v) { r->anchorMax = v; }, endAnchor, duration)
        .SetLink(rect)
        .SetTarget(rect);
}

Tween DOSizeDelta(Ui::RectTransform& rect, Vector2 endSize, float duration) {
    Ui::RectTransform* r = &rect;
    return Tweens::To<Vector2>([r] { return r->sizeDelta; },
                               [r](const Vector2& v) { r->sizeDelta = v; }, endSize, duration)
        .SetLink(rect)
        .SetTarget(rect);
}

Tween DOScale(Engine::SceneObject& object, float endScale, float duration) {
    // The Vector3 argument picks the other overload, so this does not call itself. Uneven axes end
    // equal: (1, 2, 1) with 3 ends at (3, 3, 3).
    return DOScale(object, Vector3{endScale, endScale, endScale}, duration);
}

Tween DOScale(Engine::SceneObject& object, Vector3 endScale, float duration) {
    Engine::SceneObject* o = &object;
    return Tweens::To<Vector3>([o] { return o->localScale; },
                               [o](const Vector3& v) { o->localScale = v; }, endScale, duration)
        .SetLink(object)
        .SetTarget(object);
}

Tween DOLocalMove(Engine::SceneObject& object, Vector3 endPosition, float duration) {
    Engine::SceneObject* o = &object;
    return Tweens::To<Vector3>([o] { return o->localPosition; },
                               [o](const Vector3& v) { o->localPosition = v; }, endPosition,
                               duration)
        .SetLink(object)
        .SetTarget(object);
}

}  // namespace Platform::Tweening
