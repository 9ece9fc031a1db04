#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Vector.h"
#include "platform/ui/RectTransform.h"
#include "studio_library/services/ServicesRegistry.h"

namespace Larkspire::Utilities::UI::Bubbles {

using Platform::Ui::Rect;

enum class AlignMode : std::int32_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };

struct AlignData {
    AlignMode mode = AlignMode::Top;
    Rect anchorRect;
    float anchorOffset = 0;
    Rect screenRect;
    float screenEdgeOffset = 0;
};

// The free space between a rectangle and an enclosing frame on each side.
struct RectOffset {
    float top = 0, bottom = 0, left = 0, right = 0;

    static RectOffset Between(const Rect& from, const Rect& to);
    // The wanted side when the rectangle fits there, else the side with the most room.
    AlignMode ValidateAlignMode(AlignMode desired, const Rect& rect) const;
};

struct UiRectExtensions {
    static Rect WorldRect(const Platform::Ui::RectTransform& rect) { return rect.WorldRect(); }
};

struct RectExtensions {
    static Rect Expand(const Rect& rect, float expand) {
        return {rect.x - expand, rect.y - expand, rect.width + 2 * expand,
                rect.height + 2 * expand};
    }
};

class IBubbleMasterFrame : public Services::IService {
public:
    virtual Rect GetRect() const = 0;
};

class BubbleService : public Platform::Engine::ScriptableObject,
                      public Services::IAssetServiceOf<BubbleService> {
public:
    static constexpr Rect InfinityRect{-250000, -250000, 500000, 500000};
    float anchorOffset = 0;
    float screenEdgeOffset = 0;

    AlignData DefaultAlignment(AlignMode mode, const Rect& anchorRect) const;
};

// Bounds every bubble while enabled.
class BubbleMasterFrameBehaviour : public Platform::Engine::Behaviour, public IBubbleMasterFrame {
public:
    Platform::Ui::RectTransform* rect = nullptr;  // the object's own when not set
    Rect GetRect() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class IContextGenerator {
public:
    virtual ~IContextGenerator() = default;
    virtual bool IsValid() const = 0;
    virtual std::any Generate() = 0;
};

class NoContextGenerator : public IContextGenerator {
public:
    bool IsValid() const override { return true; }
    std::any Generate() override { return {}; }
};

namespace Modifiers {
class IAlignDataModifier {
public:
    virtual ~IAlignDataModifier() = default;
    virtual void Apply(AlignData& data) = 0;
};
class IAlignDataHandler {
public:
    virtual ~IAlignDataHandler() = default;
    virtual void Handle(AlignData& data) = 0;
};
}  // namespace Modifiers

// Placed on the bubble: chooses the side where it fits and keeps it inside the frame.
class BubbleAlignBehaviour : public Platform::Engine::Behaviour {
public:
    Platform::Ui::RectTransform* frame = nullptr;  // the object's own when not set
    std::vector<Modifiers::IAlignDataHandler*> handlers;

    static Platform::Vector2 GetPivot(AlignMode mode);
    static Platform::Vector3 GetPosition(AlignMode mode, const Rect& anchorRect,
                                         const Rect& screenRect, const Rect& frameRect);
    void Align(AlignData data);

private:
    Platform::Ui::RectTransform* Frame() const;
};

// A tap target that asks its subclass to show a bubble and then aligns it.
class BubbleInvoker : public Platform::Engine::Behaviour {
public:
    AlignMode mode = AlignMode::Top;
    Platform::Ui::RectTransform* anchor = nullptr;  // the object's own when not set
    std::unique_ptr<IContextGenerator> data = std::make_unique<NoContextGenerator>();
    std::vector<Modifiers::IAlignDataModifier*> modifiers;

    void SetCustomContext(std::any context) { customContext = std::move(context); }
    bool GetContext(std::any& context);
    // The pointer-click callback.
    void OnPointerClick();

protected:
    virtual void ShowBubble(std::any context,
                            std::function<void(Platform::Engine::SceneObject&)> callback) = 0;

private:
    std::any customContext;
};

}  // namespace Larkspire::Utilities::UI::Bubbles

namespace Larkspire::Utilities::UI::Bubbles {

// Registers the JSON form of "BubbleService".
void RegisterBubbleContent();

}  // namespace Larkspire::Utilities::UI::Bubbles
