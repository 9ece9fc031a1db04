#pragma once

#include <memory>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/rx/Subscription.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/elements/UiElementsRoot.h"
#include "presentation/ui/looks/Targets.h"
#include "presentation/ui/widgets/ProgressBars.h"
#include "studio_library/localization/Localization.h"

namespace Project {

class IProgress;

// The tips the loading screen picks from (a config asset).
class LoadingTips : public Platform::Engine::ScriptableObject {
public:
    std::vector<Larkspire::Utilities::Localization::LocalizableText> tips;

    // One tip chosen uniformly at random, localized without tokens; empty when there is none.
    std::string GetRandomTip() const;
};

// The one loading screen (Loading, 4): its children show the loading data; its own part adds
// nothing. Shown with a LoadingScreenData (the progress to follow and the background flag).
class LoadingScreen : public Core::UI::UiElementsRoot {
public:
    // The screen object, set when it is created; null once it is gone.
    static LoadingScreen* Instance();

    Core::UI::UiElementType UiElementType() const override {
        return Core::UI::UiElementType::Loading;
    }
    bool CanShow(const std::any& obj) override;
    void ShowSelf(const std::any&, Core::UI::TransitionMode) override {}
    void HideSelf(Core::UI::TransitionMode) override {}

protected:
    void Awake() override;
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// The loading screen's panel: the background, the bar following the progress, and once the
// localization is ready a random tip and the loading label.
class LoadingPanel : public Core::UI::UIElement {
public:
    std::vector<Core::UI::Target<Platform::Ui::Image>> background;
    const LoadingTips* tips = nullptr;
    Core::UI::Target<Platform::Ui::Text> text;
    Core::UI::Target<Core::UI::ProgressBar> progressBar;
    Core::UI::Target<Platform::Ui::Text> loadingLabel;
    Larkspire::Utilities::Localization::LocalizableText loadingText;

    bool CanShow(const std::any& obj) override;
    void OnShow(const std::any& obj, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;

protected:
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    // The tip and the label, on the first frame the localization is ready.
    void ShowTexts();
    void DropProgress();

    // What the bar follows: the caller's source, which outlives the screen (the shared loading
    // progress); the bar holds this weakly, so dropping it ends the following.
    std::shared_ptr<IProgress> followed;
    Platform::Rx::Subscription waitForLocalization;
};

// True once the localization controller exists and has finished its initialisation.
bool IsLocalizationReady();

}  // namespace Project
