/*
 * Builds tagged text from rich-text entries and writes it into a label. Each entry is localized,
 * wrapped and joined to the next with no separator, so any spacing has to come from the prefixes,
 * suffixes or texts.
 */
#include "presentation/ui/formatting/RichText.h"

namespace Core::UI {

std::string RichTextEntry::Localize() const {
    return BuildString(localizableText.Localize());
}

// With bold and a custom size of 33, "Hi" becomes "<b><size=33>Hi</size></b>".
std::string RichTextEntry::BuildString(const std::string& localizableTextContent) const {
    std::string text;
    if (font) text += fontInfo.GetOpenTag();
    if (bold) text += "<b>";
    if (customColor) text += "<color=#" + ColorUtility::ToHtmlStringRGB(color) + ">";
    if (customSize) text += "<size=" + std::to_string(size) + ">";
    text += prefix;
    text += localizableTextContent;
    text += suffix;
    if (customSize) text += "</size>";
    if (bold) text += "</b>";
    if (customColor) text += "</color>";
    if (font) text += "</font>";
    return text;
}

void RichLocalizableText::Awake() {
    // The label must be found first, because OnLanguageChanged writes nothing without one.
    if (!tmpText) tmpText = GetSceneObject().GetBehaviour<Platform::Ui::Text>();
    OnLanguageChanged();
}

void RichLocalizableText::OnLanguageChanged() {
    Platform::Ui::Text* label = tmpText.Get();
    if (!label) return;
    std::string text;
    for (const auto& entry : entries)
        text += entry.Localize();
    label->text = std::move(text);
}

// The label reference is not carried over; the copy takes the label of its own object in Awake.
std::unique_ptr<Platform::Engine::Behaviour> RichLocalizableText::Clone() const {
    auto copy = std::make_unique<RichLocalizableText>();
    copy->entries = entries;
    return copy;
}

}  // namespace Core::UI
