#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "platform/assets/FieldTableFwd.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/elements/UiElementsRoot.h"
#include "presentation/ui/looks/Targets.h"
#include "presentation/ui/widgets/PriceButtons.h"

namespace Project {

class CellController;

// The cell info screen's camera: zooms in while the screen shows, back to the zoom it found
// when it hides.
class ZoomCameraBehaviour : public Platform::Engine::Behaviour {
public:
    float showZoomSpeed = 10;
    float targetZoom = 6;
    float hideZoomSpeed = 10;

    static const Platform::Engine::FieldTable<ZoomCameraBehaviour>& Fields();
    void Toggle(bool active);
    float ZoomToRestore() const { return zoomToRestore; }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    float zoomToRestore = 0;
    bool zoomed = false;
};

// One containment cell's prisoner (CellInfo, 19; shown with a CellController*): its name, its
// health and paraenergy, and the instant drain for gems, offered only while the cell may drain.
class CellInfoScreen : public Core::UI::UiElementsRoot {
public:
    Core::UI::Target<Platform::Ui::Text> headerText;
    Core::UI::Target<Platform::Ui::Text> occupantName;
    Core::UI::Target<Platform::Ui::Text> health;
    Core::UI::Target<Platform::Ui::Text> paraenergy;
    Core::UI::Target<Core::UI::PriceButton> speedUpButton;
    Core::UI::Target<Platform::Ui::Button> cellButton;
    Core::UI::Target<Platform::Ui::Button> previousButton;
    Core::UI::Target<Platform::Ui::Button> nextButton;
    Core::UI::Target<ZoomCameraBehaviour> zoom;

    static const Platform::Engine::FieldTable<CellInfoScreen>& Fields();
    Core::UI::UiElementType UiElementType() const override {
        return Core::UI::UiElementType::CellInfo;
    }
    bool CanShow(const std::any& obj) override;
    void ShowSelf(const std::any& obj, Core::UI::TransitionMode mode) override;
    void HideSelf(Core::UI::TransitionMode mode) override;
    // Pays the instant drain; nothing while it is not on offer or not affordable.
    void SpeedUp();
    void TryPrevious();
    void TryNext();
    // Refreshes the bars and the price when the paraenergy changed.
    void UpdateParaenergy(bool force = false);
    CellController* Cell() const { return cell; }

protected:
    void Awake() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Step(int direction);
    void UpdateNavigation();

    CellController* cell = nullptr;
    std::int32_t shownParaenergy = -1;
    Platform::Rx::Subscription frameSub;
    Platform::Rx::Subscription occupantSub;
    Platform::Rx::Subscription speedUpSub;
    Platform::Rx::Subscription unloadSub;
    bool listening = false;
};

}  // namespace Project
