#include "screens/common/UiHelper.h"

#include <cmath>
#include <stdexcept>

#include "facility/facilities/FacilityBehaviour.h"
#include "framework/system/NumberFormat.h"
#include "framework/system/TimeSpan.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/game/Game.h"
#include "platform/engine/Screen.h"
#include "platform/scene/Scene.h"
#include "presentation/ui/formatting/GameTokens.h"
#include "presentation/ui/looks/TextFormat.h"
#include "presentation/world/camera/CameraController.h"

namespace Project {

namespace {

const StatsUiConfig* Config() {
    const UiHelper* helper = UiHelper::Instance();
    return helper ? helper->statsUiConfig : nullptr;
}

bool InEventCenter() {
    const ICenterController* center = Game::CurrentCenter();
    return center != nullptr && CenterExtensions::IsEvent(center->CenterType());
}

std::string TimeText(float seconds) {
    return Core::UI::DateTimeExtensions::Localized(
        Core::TimeSpan::FromSeconds(static_cast<double>(seconds)), true);
}

}  // namespace

const Platform::Engine::Sprite* UiHelper::StatIcon(Stat stat) {
    const StatsUiConfig* config = Config();
    if (config == nullptr) return nullptr;
    if (InEventCenter())
        if (const auto* icon = config->GetEventStatPicture(stat)) return icon;
    return config->GetStatPicture(stat);
}

const Platform::Engine::Sprite* UiHelper::CurrencyIconOf(Currency currency) {
    const StatsUiConfig* config = Config();
    if (config == nullptr) return nullptr;
    if (InEventCenter())
        if (const auto* icon = config->GetEventCurrencyPicture(currency)) return icon;
    return config->GetCurrencyPicture(currency);
}

const Platform::Engine::Sprite* UiHelper::CurrencyIcon(Currency type) const {
    return CurrencyIconOf(type);
}

std::string UiHelper::StatName(Stat stat) {
    const StatsUiConfig* config = Config();
    return config ? config->GetStatName(stat) : StatName(stat);
}

Platform::Engine::Color UiHelper::PositiveDeltaColor() {
    const StatsUiConfig* config = Config();
    return config ? config->positiveDeltaColor : Platform::Engine::Color{1, 1, 1, 1};
}

Platform::Engine::Color UiHelper::NegativeDeltaColor() {
    const StatsUiConfig* config = Config();
    return config ? config->negativeDeltaColor : Platform::Engine::Color{1, 1, 1, 1};
}

Platform::Engine::Color UiHelper::DeltaColor(Stat stat, float delta) {
    const StatsUiConfig* config = Config();
    const bool positive = config == nullptr || config->IsPositive(stat);
    const bool favourable = positive ? delta > 0 : delta < 0;
    return favourable ? PositiveDeltaColor() : NegativeDeltaColor();
}

Platform::Engine::Color UiHelper::DeltaColor(float delta) {
    return delta > 0 ? PositiveDeltaColor() : NegativeDeltaColor();
}

std::string UiHelper::Colorize(const std::string& text, const std::string& hexColor) {
    return "<color=" + hexColor + ">" + text + "</color>";
}

std::string UiHelper::TextFormatStyle(const std::string& text, Platform::Engine::Color color) {
    return Core::UI::TextFormat::Highlight(text, color);
}

std::string UiHelper::TextFormatStyle(const std::string& text) {
    const StatsUiConfig* config = Config();
    return TextFormatStyle(text, config ? config->textColor : Platform::Engine::Color{1, 1, 1, 1});
}

std::string UiHelper::Format(Stat stat, float value) {
    if (stat == Stat::Time) return TimeText(value);
    return Format(value);
}

std::string UiHelper::Format(float value) {
    return Core::NumberFormat::Format(value, "G");
}

std::string UiHelper::DeltaFormat(Stat stat, float value) {
    if (stat == Stat::Time && value < 0) return "-" + Format(Stat::Time, -value);
    const std::string text = Format(stat, value);
    return value > 0 ? "+" + text : text;
}

std::string UiHelper::DeltaFormat(float value) {
    const std::string text = Format(value);
    return value > 0 ? "+" + text : text;
}

std::string UiHelper::Format(Stat stat, const Core::BigNumber& value) {
    if (stat == Stat::Time) return TimeText(static_cast<float>(value));
    return Format(value);
}

std::string UiHelper::DeltaFormat(Stat stat, const Core::BigNumber& value) {
    const bool negative = value < Core::BigNumber(0);
    if (stat == Stat::Time && negative) return "-" + TimeText(-static_cast<float>(value));
    const std::string text = Format(stat, value);
    return value > Core::BigNumber(0) ? "+" + text : text;
}

std::string UiHelper::Format(const Core::BigNumber& value) {
    return value.ToString();
}

std::string UiHelper::DeltaFormat(const Core::BigNumber& value) {
    const std::string text = Format(value);
    return value > Core::BigNumber(0) ? "+" + text : text;
}

UI::General::TextInfo UiHelper::AsMoneyInteger(float amount, bool addPlusSign,
                                               bool discardMinusSign) {
    const StatsUiConfig* config = Config();
    const Platform::Engine::Color white{1, 1, 1, 1};
    UI::General::TextInfo info;
    if (amount < 0) {
        info.text = Core::NumberFormat::N0(discardMinusSign ? -amount : amount);
        info.color = config ? config->negativeDeltaColor : white;
    } else if (amount > 0) {
        info.text = (addPlusSign ? "+" : "") + Core::NumberFormat::N0(amount);
        info.color = config ? config->positiveDeltaColor : white;
    } else {
        info.text = Core::NumberFormat::N0(0);
        info.color = config ? config->zeroColor : white;
    }
    return info;
}

void UiHelper::DestroyChildren(Platform::Ui::RectTransform& rect) {
    const auto& children = rect.GetSceneObject().Children();
    for (std::size_t i = children.size(); i-- > 0;)
        if (children[i] && !children[i]->IsDestroyed())
            Platform::Engine::SceneManager::Destroy(*children[i]);
}

const Project::FacilityInfo* UiHelper::FacilityInfo(FacilityType type) {
    const UiHelper* helper = Instance();
    if (helper == nullptr) return nullptr;
    for (const auto& info : helper->facilities)
        if (info.facilityType == type) return &info;
    return nullptr;
}

namespace {

const ModulesUiConfig* Modules(bool cluster) {
    const UiHelper* helper = UiHelper::Instance();
    if (helper == nullptr) return nullptr;
    return cluster ? helper->modulesClusterUiConfig : helper->modulesUiConfig;
}

Platform::Tweening::Tween FocusOn(Platform::Vector3 target, Platform::Vector3 offset,
                                  bool onScreenCenter) {
    Platform::Vector3 p{target.x + offset.x, target.y + offset.y, target.z + offset.z};
    if (onScreenCenter) {
        const UiHelper* helper = UiHelper::Instance();
        const Platform::Vector3 centre =
            helper ? helper->cameraFocusOffset : Platform::Vector3{3, 0, -3};
        p.x += centre.x;
        p.z += centre.z;
        p.y = 0;
    }
    CameraController* camera = CameraController::Current();
    if (camera == nullptr) return {};
    return camera->SetPositionDurationBased(p, 1);
}

}  // namespace

void UiHelper::ZoomCamera(ModuleType type) {
    const UiHelper* helper = Instance();
    ZoomCamera(type, helper ? helper->cameraZoomSpeed : 80.0f);
}

void UiHelper::ZoomCamera(ModuleType type, float speed) {
    const ModulesUiConfig* config = Modules(false);
    ZoomCamera(config ? config->GetZoom(type) : ModulesUiConfig().defaultZoom, speed);
}

void UiHelper::ZoomCameraOnCluster(ModuleType type) {
    const ModulesUiConfig* config = Modules(true);
    const UiHelper* helper = Instance();
    ZoomCamera(config ? config->GetZoom(type) : ModulesUiConfig().defaultZoom,
               helper ? helper->cameraZoomSpeed : 80.0f);
}

Platform::Vector3 UiHelper::CameraOffset(ModuleType type) {
    const ModulesUiConfig* config = Modules(false);
    return config ? config->GetOffset(type) : ModulesUiConfig().GetOffset(type);
}

Platform::Vector3 UiHelper::CameraClusterOffset(ModuleType type) {
    const ModulesUiConfig* config = Modules(true);
    return config ? config->GetOffset(type) : ModulesUiConfig().GetOffset(type);
}

Platform::Tweening::Tween UiHelper::FocusCamera(IModule& module, bool onScreenCenter) {
    return FocusOn(module.FocusTarget(), CameraOffset(module.ModuleType()), onScreenCenter);
}

Platform::Tweening::Tween UiHelper::FocusCameraOnCluster(IModule& module, bool onScreenCenter) {
    return FocusOn(module.FocusTarget(), CameraClusterOffset(module.ModuleType()), onScreenCenter);
}

Platform::Tweening::Tween UiHelper::FocusCamera(FacilityBehaviour& facility) {
    return FocusCamera(facility.FocusTarget(), false);
}

void UiHelper::ZoomCamera(float zoom) {
    const UiHelper* helper = Instance();
    ZoomCamera(zoom, helper ? helper->cameraZoomSpeed : 80.0f);
}

void UiHelper::ZoomCamera(float zoom, float speed) {
    if (CameraController* camera = CameraController::Current())
        camera->SetZoomSpeedBased(zoom, speed);
}

Platform::Tweening::Tween UiHelper::FocusCamera(Platform::Vector3 position, bool onScreenCenter) {
    const UiHelper* helper = Instance();
    const Platform::Vector3 offset =
        helper ? helper->cameraFocusOffset : Platform::Vector3{3, 0, -3};
    if (onScreenCenter) {
        position.x += offset.x;
        position.z += offset.z;
    }
    CameraController* camera = CameraController::Current();
    if (camera == nullptr) return {};
    return camera->SetPositionSpeedBased({position.x, 0, position.z},
                                         helper ? helper->cameraFocusSpeed : 120.0f);
}

Currency UiHelper::ConvertFacilityTypeToCurrencyType(FacilityType type) {
    switch (type) {
        case FacilityType::IncubatorRoom_IncubatorMinor:
            return Currency::Trophey_Rare;
        case FacilityType::IncubatorRoom_IncubatorMedium:
            return Currency::Trophey_Epic;
        case FacilityType::IncubatorRoom_IncubatorLarge:
            return Currency::Trophey_Legendary;
        default:
            throw std::out_of_range("type");
    }
}

int UiHelper::ComputeTopOffset() {
    const auto safe = Platform::Engine::Screen::SafeArea();
    const float inset =
        static_cast<float>(Platform::Engine::Screen::Height()) - (safe.height + safe.y);
    return inset > 0.01f ? static_cast<int>(std::floor(inset)) : 0;
}

void UiHelper::Awake() {
    SingletonBehaviour::Awake();
    if (Instance() != this) return;
    TopOffset = ComputeTopOffset();
    CurrencyExtensions::SetIconSource(this);
    installedIcons = true;
}

void UiHelper::OnDestroy() {
    // Only while the icons still come from this helper.
    if (installedIcons) {
        ICurrencyIcons* previous = CurrencyExtensions::SetIconSource(nullptr);
        if (previous != this) CurrencyExtensions::SetIconSource(previous);
    }
}

std::unique_ptr<Platform::Engine::Behaviour> UiHelper::Clone() const {
    auto copy = std::make_unique<UiHelper>();
    copy->statsUiConfig = statsUiConfig;
    copy->modulesUiConfig = modulesUiConfig;
    copy->modulesClusterUiConfig = modulesClusterUiConfig;
    copy->cameraZoomSpeed = cameraZoomSpeed;
    copy->cameraFocusSpeed = cameraFocusSpeed;
    copy->cameraFocusOffset = cameraFocusOffset;
    copy->facilities = facilities;
    return copy;
}

// --- StaffStatInfo -----------------------------------------------------------------------------

void StaffStatInfo::Setup(Stat stat, float current, float max) {
    Show(stat, current, max, true);
}

void StaffStatInfo::SetupWithCurrentValue(Stat stat, float current, float max) {
    Show(stat, current, max, false);
}

void StaffStatInfo::Show(Stat stat, float current, float max, bool withMax) {
    current = std::ceil(current);
    max = std::ceil(max);
    if (auto* image = icon.Get(*this))
        image->sprite = const_cast<Platform::Engine::Sprite*>(UiHelper::StatIcon(stat));
    // A maximum of zero leaves the bar empty rather than at a division by zero.
    if (auto* progress = bar.Get(*this)) progress->SetValue(max > 0 ? current / max : 0.0f);
    if (auto* text = label.Get(*this)) {
        const auto whole = [](float value) {
            return std::to_string(static_cast<std::int64_t>(value));
        };
        text->text = withMax ? whole(current) + "/" + whole(max) : whole(current);
    }
}

void StaffStatInfo::Dispose() {
    if (auto* particle = iconParticle.Get(*this)) particle->SetActive(false);
}

std::unique_ptr<Platform::Engine::Behaviour> StaffStatInfo::Clone() const {
    auto copy = std::make_unique<StaffStatInfo>();
    copy->icon = icon.CloneFor(*this);
    copy->bar = bar.CloneFor(*this);
    copy->label = label.CloneFor(*this);
    copy->iconParticle = iconParticle.CloneFor(*this);
    return copy;
}

}  // namespace Project
