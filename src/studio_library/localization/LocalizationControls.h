#pragma once

#include <string>
#include <vector>

#include "platform/assets/FieldTableFwd.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphics.h"
#include "studio_library/localization/Localization.h"

namespace Larkspire::Utilities::Localization::UI {

// A language picker: one option per language of the database; the pick is saved and applies
// at the next start.
class LocalizationDropdown : public Platform::Engine::Behaviour {
public:
    struct Entry {
        LocalizationSourceConfig* config = nullptr;
        LocalizableText label;
    };
    Platform::Ui::Dropdown* dropdown = nullptr;
    std::vector<Entry> entries;

    const LocalizableText* GetLabel(const LocalizationSourceConfig* config) const;

protected:
    void Awake() override;
};

// Localizes its text component once, when created.
class StaticLocalizableText : public Platform::Engine::Behaviour {
public:
    LocalizableText localizableText;
    Platform::Ui::Text* TmpText();

    static const Platform::Engine::FieldTable<StaticLocalizableText>& Fields();

protected:
    void Awake() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Engine::Ref<Platform::Ui::Text> tmpText;
};

}  // namespace Larkspire::Utilities::Localization::UI

namespace Larkspire::Utilities::Localization {

// Registers the JSON forms of the localization assets and behaviours: "LocalizationSettings",
// "LocalizationSourcesDatabase", "LocalizationSourceConfig", "CommonLocalizationKeys",
// "GlyphTokens", "LocalizationKeys", and the behaviour "StaticLocalizableText".
void RegisterLocalizationContent();

}  // namespace Larkspire::Utilities::Localization
