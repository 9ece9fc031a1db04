#pragma once

#include <memory>
#include <string>

#include "framework/assets/AssetSources.h"
#include "presentation/ui/core/UiElementType.h"
#include "presentation/ui/elements/UIElement.h"

namespace Core::UI {

using UiElementComponentSource = Core::ComponentSource<UIElement>;

// A screen the UI manager can open: its id, the canvas parent it goes under and where its
// template comes from (an addressable template, as a rule).
struct UiElementInfo {
    Core::UI::UiElementType elementType = Core::UI::UiElementType::Unknown;
    Core::UI::ScalerType scalerType = Core::UI::ScalerType::ExpandedSafe;
    std::shared_ptr<UiElementComponentSource> source{};

    // An entry without an id under the safe canvas.
    static UiElementInfo ExpandedSafe(std::shared_ptr<UiElementComponentSource> source);
    // "[<id name>, <source>" as the logs write it.
    std::string ToString() const;
};

// The text of a source for logs: its kind and what it names.
std::string SourceText(const UiElementComponentSource* source);

// Holds an entry set on a scene object.
class UiElementSource : public Platform::Engine::Behaviour {
public:
    UiElementInfo info;
    const UiElementInfo& Info() const { return info; }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Core::UI
