#pragma once

#include <any>
#include <memory>

#include "framework/system/TimeSpan.h"
#include "lifecycle/contracts/CenterType.h"
#include "lifecycle/contracts/ICenterController.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/elements/UiElementsRoot.h"
#include "presentation/ui/looks/Targets.h"
#include "presentation/ui/widgets/PlainButtons.h"
#include "screens/lifecycle/WelcomeBackScreen.h"

namespace Project {

// What the relocation screen shows of one center: its status, whether it was ever loaded or
// is the current one, and its time alone against its offline limit.
struct RelocationCenterView {
    CenterStatus status = CenterStatus::None;
    bool everLoaded = false;
    bool current = false;
    Core::TimeSpan away;
    Core::TimeSpan limit;

    // The registered center of the type as it is now (a default view when none is registered).
    static RelocationCenterView Of(CenterType type);
    // The time alone ticks only for another center visited before.
    bool AwayRuns() const { return !current && everLoaded; }
    bool Travel() const { return status == CenterStatus::NotActive; }
    // The small panel's gauge is shown for an unlocked center visited before, not the current.
    bool GaugeShown() const { return status != CenterStatus::Locked && AwayRuns(); }
    // The gauge's fill: the time alone over the limit, 0 to 1; a limit of 0 counts as reached
    // as soon as any time passed.
    float FillRatio() const;
    // The center reached its offline limit.
    bool Attention() const;
};

// The small panel of one center on the relocation screen (shown with a CenterType): its
// summoned mystics, its money, name and icon, and the gauge of its offline time.
class LocationInfoPanel : public Core::UI::UIElement {
public:
    Core::UI::Target<Platform::Ui::Text> mysticsAmount;
    Core::UI::Target<Platform::Ui::Text> currencyAmount;
    Core::UI::Target<Platform::Ui::Text> name;
    Core::UI::Target<Platform::Ui::Image> icon;
    Core::UI::Target<Platform::Engine::SceneObject> progress;
    Core::UI::Target<Platform::Ui::Image> unlockedIconProgress;
    Core::UI::Target<Platform::Ui::Image> attentionIcon;

    static const Platform::Engine::FieldTable<LocationInfoPanel>& Fields();
    bool CanShow(const std::any& obj) override {
        return std::any_cast<CenterType>(&obj) != nullptr;
    }
    void OnShow(const std::any& obj, Core::UI::TransitionMode mode) override;
    void ShowOfflineInfo(const RelocationCenterView& view);

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// The two regular centers and the travel between them (Relocation, 214).
class RelocationScreen : public Core::UI::UiElementsRoot {
public:
    Core::UI::Target<Platform::Ui::Image> centerHeader;
    Core::UI::Target<Platform::Ui::Text> centerName;
    Core::UI::Target<OfflineTimePanel> offlinePanel;
    Core::UI::Target<Platform::Engine::SceneObject> sameLocationInfo;
    Core::UI::Target<Platform::Engine::SceneObject> requirementsInfo;
    Core::UI::Target<Platform::Engine::SceneObject> lockedEffect;
    Core::UI::Target<Platform::Engine::SceneObject> travelInfo;
    Core::UI::Target<Platform::Ui::Button> researchRequirementButton;
    Core::UI::Target<Platform::Ui::Button> travelButton;
    Core::UI::Target<Core::UI::RadioButtonsGroup> radioButtonsGroup;
    Core::UI::Target<LocationInfoPanel> center1;
    Core::UI::Target<LocationInfoPanel> center2;

    static const Platform::Engine::FieldTable<RelocationScreen>& Fields();
    Core::UI::UiElementType UiElementType() const override {
        return Core::UI::UiElementType::Relocation;
    }
    void ShowSelf(const std::any& obj, Core::UI::TransitionMode mode) override;
    void HideSelf(Core::UI::TransitionMode mode) override;
    // Shows one center in the main area; the time alone of another center visited before is
    // refreshed every second.
    void ShowInfo(CenterType type);
    void Travel();
    // Opens the research screen (with the center's location research) and hides this one.
    void Research();
    CenterType Center() const { return centerType; }
    bool OfflineRefreshRuns() const { return offlineSub.IsActive(); }

protected:
    void Awake() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void ShowOffline(CenterType type);

    CenterType centerType = CenterType::None;
    Platform::Rx::Subscription offlineSub;
    Platform::Rx::Subscription radioSub;
    bool listening = false;
};

}  // namespace Project
