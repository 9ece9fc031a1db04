/*
 * Describes the screens the manager opens and turns their sources into log text. An entry shares
 * ownership of its source, so copies of it, also those made by cloning the holder component, load
 * from and release to the same one.
 */
#include "presentation/ui/manager/UiElementInfo.h"

#include <fmt/format.h>

namespace Core::UI {

UiElementInfo UiElementInfo::ExpandedSafe(std::shared_ptr<UiElementComponentSource> source) {
    UiElementInfo info;
    info.elementType = Core::UI::UiElementType::Unknown;
    info.scalerType = Core::UI::ScalerType::ExpandedSafe;
    info.source = std::move(source);
    return info;
}

std::string UiElementInfo::ToString() const {
    return fmt::format("[{0}, {1}", Core::UI::ToString(elementType), SourceText(source.get()));
}

std::string SourceText(const UiElementComponentSource* source) {
    // An entry may have no source, and its log line must still be written, so null has a text of
    // its own.
    if (!source) return "null";
    switch (source->sourceType) {
        case SourceType::NoSceneObject:
            return "NoSceneObject";
        case SourceType::Project: {
            // The component can be unset or gone by the time of logging; the text is then "Project
            // null".
            const UIElement* held = source->component.Get();
            return "Project " + (held ? held->GetSceneObject().Name() : std::string("null"));
        }
        case SourceType::ExistingObject: {
            const UIElement* held = source->component.Get();
            return "ExistingObject " + (held ? held->GetSceneObject().Name() : std::string("null"));
        }
        case SourceType::Addressable:
            return "Addressable " + source->assetRef.RuntimeKey();
        case SourceType::AssetDatabase:
            return fmt::format("AssetDatabase {}", source->asset);
    }
    // Reached only by a value outside the enumeration, which is shown as its number.
    return fmt::format("source {}", static_cast<int>(source->sourceType));
}

std::unique_ptr<Platform::Engine::Behaviour> UiElementSource::Clone() const {
    auto copy = std::make_unique<UiElementSource>();
    // Copies the shared pointer, not the source behind it.
    copy->info = info;
    return copy;
}

}  // namespace Core::UI
