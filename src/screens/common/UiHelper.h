#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/core/wallet/Currency.h"
#include "facility/facilities/FacilityInfo.h"
#include "facility/modules/IModule.h"
#include "framework/numbers/BigNumber.h"
#include "framework/scene_objects/SingletonBehaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ui/widgets/ProgressBars.h"
#include "screens/common/UiConfigs.h"

namespace Project {

class FacilityBehaviour;

// The one holder of the UI configs, and the helpers every screen takes its icons, stat names,
// colours, number formats and camera moves from. While it lives it is the source of the currency
// icons. Without an instance (or its config) the helpers answer none, white, or do nothing.
class UiHelper : public Core::Quillmoth::SingletonBehaviour<UiHelper>, public ICurrencyIcons {
public:
    const StatsUiConfig* statsUiConfig = nullptr;
    const ModulesUiConfig* modulesUiConfig = nullptr;
    const ModulesUiConfig* modulesClusterUiConfig = nullptr;
    float cameraZoomSpeed = 80;
    float cameraFocusSpeed = 120;
    Platform::Vector3 cameraFocusOffset{3, 0, -3};
    std::vector<Project::FacilityInfo> facilities;

    // The top safe-area inset in pixels, set when the helper is created.
    int TopOffset = 0;

    static const Platform::Engine::Sprite* StatIcon(Stat stat);
    static const Platform::Engine::Sprite* CurrencyIconOf(Currency currency);
    static std::string StatName(Stat stat);
    static Platform::Engine::Color DeltaColor(Stat stat, float delta);
    static Platform::Engine::Color DeltaColor(float delta);
    static Platform::Engine::Color PositiveDeltaColor();
    static Platform::Engine::Color NegativeDeltaColor();
    static std::string Colorize(const std::string& text, const std::string& hexColor);
    static std::string TextFormatStyle(const std::string& text, Platform::Engine::Color color);
    static std::string TextFormatStyle(const std::string& text);

    // Time is a localized short time span with fractions of a second; the rest the number.
    static std::string Format(Stat stat, float value);
    static std::string Format(float value);
    static std::string DeltaFormat(Stat stat, float value);
    static std::string DeltaFormat(float value);
    static std::string Format(Stat stat, const Core::BigNumber& value);
    static std::string DeltaFormat(Stat stat, const Core::BigNumber& value);
    static std::string Format(const Core::BigNumber& value);
    static std::string DeltaFormat(const Core::BigNumber& value);
    static UI::General::TextInfo AsMoneyInteger(float amount, bool addPlusSign,
                                                bool discardMinusSign);

    // Destroys the children's objects, last child first.
    static void DestroyChildren(Platform::Ui::RectTransform& rect);
    static const Project::FacilityInfo* FacilityInfo(FacilityType type);

    static void ZoomCamera(ModuleType type);
    static void ZoomCamera(ModuleType type, float speed);
    static void ZoomCameraOnCluster(ModuleType type);
    static Platform::Vector3 CameraOffset(ModuleType type);
    static Platform::Vector3 CameraClusterOffset(ModuleType type);
    // Moves the camera over a second to the room's focus target and its type's offset; centred
    // on the screen with the focus offset, on the ground.
    static Platform::Tweening::Tween FocusCamera(IModule& module, bool onScreenCenter);
    static Platform::Tweening::Tween FocusCameraOnCluster(IModule& module, bool onScreenCenter);
    static Platform::Tweening::Tween FocusCamera(FacilityBehaviour& facility);
    static void ZoomCamera(float zoom);
    static void ZoomCamera(float zoom, float speed);
    // Moves the camera toward the point on the ground at the focus speed; centred on the screen
    // with the focus offset.
    static Platform::Tweening::Tween FocusCamera(Platform::Vector3 position, bool onScreenCenter);

    // The incubators' trophies; any other type is a std::out_of_range("type").
    static Currency ConvertFacilityTypeToCurrencyType(FacilityType type);

    // The inset above the safe area, floored; 0 when there is none.
    static int ComputeTopOffset();

    const Platform::Engine::Sprite* CurrencyIcon(Currency type) const override;

protected:
    void Awake() override;
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    bool installedIcons = false;
};

// A stat with its icon, a bar of its share of the maximum and its whole-number text.
class StaffStatInfo : public Platform::Engine::Behaviour {
public:
    Platform::Engine::Link<Platform::Ui::Image> icon;
    Platform::Engine::Link<Core::UI::ProgressBar> bar;
    Platform::Engine::Link<Platform::Ui::Text> label;
    Platform::Engine::Link<Platform::Engine::SceneObject> iconParticle;

    // "{current}/{max}" of the ceilings; the bar at their ratio.
    void Setup(Stat stat, float current, float max);
    // The same with only the current value's ceiling as the text.
    void SetupWithCurrentValue(Stat stat, float current, float max);
    void Dispose();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Show(Stat stat, float current, float max, bool withMax);
};

}  // namespace Project
