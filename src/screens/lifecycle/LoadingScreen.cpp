/*
 * Runs the loading screen: the root records itself as the current instance, and its panel shows
 * the progress bar and texts. A show with a progress source wraps that source for the bar, then
 * polls each frame until localization is ready and fills in the tip and label once. A new show, a
 * hide and destruction each cancel that wait, so late texts cannot appear on a panel that has
 * moved on.
 */
#include "screens/lifecycle/LoadingScreen.h"

#include "lifecycle/contracts/ScreenData.h"
#include "lifecycle/time/IProgress.h"
#include "platform/engine/Random.h"
#include "platform/rx/FrameObservables.h"
#include "studio_library/services/ServicesRegistry.h"

namespace Project {

namespace {

using Core::UI::TransitionMode;
namespace Localization = Larkspire::Utilities::Localization;

Platform::Engine::Ref<LoadingScreen>& CurrentScreen() {
    static Platform::Engine::Ref<LoadingScreen> screen;
    return screen;
}

// Forwards to a progress source the panel does not own.
class ForwardedProgress final : public IProgress {
public:
    // The source must not be null, since Progress() reads through it unchecked; OnShow tests it
    // before creating the wrapper.
    explicit ForwardedProgress(const IProgress* source) : source(source) {}
    float Progress() const override { return source->Progress(); }

private:
    const IProgress* source;
};

}  // namespace

bool IsLocalizationReady() {
    auto* controller = Larkspire::Utilities::Services::ServicesRegistry::Get<
        Localization::LocalizationController>();
    return controller != nullptr && controller->IsReady();
}

std::string LoadingTips::GetRandomTip() const {
    if (tips.empty()) return {};
    // Relies on the upper bound being excluded: three tips give index 0, 1 or 2. The check above
    // keeps an empty list from being indexed.
    const int index = Platform::Engine::Random::Range(0, static_cast<int>(tips.size()));
    return tips[static_cast<std::size_t>(index)].Localize();
}

LoadingScreen* LoadingScreen::Instance() {
    return CurrentScreen().Get();
}

bool LoadingScreen::CanShow(const std::any& obj) {
    return std::any_cast<LoadingScreenData>(&obj) != nullptr;
}

void LoadingScreen::Awake() {
    CurrentScreen() = Platform::Engine::Ref<LoadingScreen>(this);
}

void LoadingScreen::OnDestroy() {
    // Clears the record only if it still names this screen, so destroying an old screen does not
    // erase a newer one that has already woken.
    if (CurrentScreen().Get() == this) CurrentScreen() = {};
    UiElementsRoot::OnDestroy();
}

std::unique_ptr<Platform::Engine::Behaviour> LoadingScreen::Clone() const {
    auto copy = std::make_unique<LoadingScreen>();
    CopyRootFields(*copy);
    return copy;
}

bool LoadingPanel::CanShow(const std::any& obj) {
    return std::any_cast<LoadingScreenData>(&obj) != nullptr;
}

void LoadingPanel::OnShow(const std::any& obj, TransitionMode) {
    // This cast throws on any other type, so CanShow has to have accepted the object first.
    const auto& [data, showBackground] = std::any_cast<const LoadingScreenData&>(obj);
    for (const auto& link : background)
        if (auto* image = Core::UI::Get(*this, link)) image->SetEnabled(showBackground);

    // Comes before the early return, so a show without progress also cancels the wait left by the
    // previous one.
    waitForLocalization.Dispose();
    auto* bar = Core::UI::Get(*this, progressBar);
    if (data.progress == nullptr || bar == nullptr) {
        DropProgress();
        if (bar != nullptr) bar->GetSceneObject().SetActive(false);
        return;
    }
    bar->GetSceneObject().SetActive(true);
    // The panel must keep this pointer, because the bar's own hold is weak; replacing it also
    // releases the wrapper of the previous show.
    followed = std::make_shared<ForwardedProgress>(data.progress);
    bar->SetProgressSource(followed, false);

    // Checked every frame until the next show or hide; the check of the first frame after the
    // show comes at the earliest on the next frame.
    const Platform::Engine::Ref<LoadingPanel> self(this);
    waitForLocalization =
        Core::ObservableTriggerExtensions::UntilPurge(Platform::Rx::EveryUpdate(), *this)
            .Where([](std::int64_t) { return IsLocalizationReady(); })
            .First()
            .Subscribe([self](std::int64_t) {
                if (LoadingPanel* panel = self.Get()) panel->ShowTexts();
            });
}

void LoadingPanel::ShowTexts() {
    if (auto* tip = Core::UI::Get(*this, text)) {
        tip->SetEnabled(true);
        // Without a tips asset the text is enabled with the wording it already has.
        if (tips != nullptr) tip->text = tips->GetRandomTip();
    }
    if (auto* label = Core::UI::Get(*this, loadingLabel)) {
        label->SetEnabled(true);
        label->text = loadingText.Localize();
    }
}

void LoadingPanel::OnHide(TransitionMode) {
    waitForLocalization.Dispose();
    DropProgress();
}

void LoadingPanel::DropProgress() {
    if (auto* bar = Core::UI::Get(*this, progressBar)) bar->RemoveProgress();
    followed.reset();
}

void LoadingPanel::OnDestroy() {
    waitForLocalization.Dispose();
    followed.reset();
    UIElement::OnDestroy();
}

// The followed progress and the pending wait belong to the running show and are not copied; the
// clone starts with neither.
std::unique_ptr<Platform::Engine::Behaviour> LoadingPanel::Clone() const {
    auto copy = std::make_unique<LoadingPanel>();
    CopyElementFields(*copy);
    for (const auto& link : background)
        copy->background.push_back(Core::UI::CloneTarget(*this, link));
    copy->tips = tips;
    copy->text = Core::UI::CloneTarget(*this, text);
    copy->progressBar = Core::UI::CloneTarget(*this, progressBar);
    copy->loadingLabel = Core::UI::CloneTarget(*this, loadingLabel);
    copy->loadingText = loadingText;
    return copy;
}

}  // namespace Project
