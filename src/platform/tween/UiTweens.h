#pragma once

#include "platform/assets/Asset.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"

namespace Platform::Ui {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace Platform::Ui

namespace Platform::Tweening {

// Tweens of the common UI and scene values. Each is linked to its target, so it dies with it,
// and names it as its target, so Tweens::Kill(target) stops it.

// The graphic's alpha (red, green and blue stay as they are at each frame).
Tween DOFade(Ui::Graphic& graphic, float endAlpha, float duration);
Tween DOColor(Ui::Graphic& graphic, Engine::Color endColor, float duration);
Tween DOFade(Ui::CanvasGroup& group, float endAlpha, float duration);
Tween DOAnchorPos(Ui::RectTransform& rect, Vector2 endPosition, float duration);
Tween DOAnchorMin(Ui::RectTransform& rect, Vector2 endAnchor, float duration);
Tween DOAnchorMax(Ui::RectTransform& rect, Vector2 endAnchor, float duration);
Tween DOSizeDelta(Ui::RectTransform& rect, Vector2 endSize, float duration);
// The object's local scale: all three axes to `endScale`, or to a vector.
Tween DOScale(Engine::SceneObject& object, float endScale, float duration);
Tween DOScale(Engine::SceneObject& object, Vector3 endScale, float duration);
Tween DOLocalMove(Engine::SceneObject& object, Vector3 endPosition, float duration);

}  // namespace Platform::Tweening
