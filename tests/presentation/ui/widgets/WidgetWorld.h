#pragma once

#include <memory>
#include <string>
#include <vector>

#include "presentation/PresentationFakes.h"
#include "presentation/ui/UiTestWorld.h"
#include "presentation/ui/contracts/Store.h"
#include "presentation/ui/elements/UIElement.h"

namespace Testing {

// The store screen as the widgets see it: records what it was shown with and asked.
class RecordingStoreScreen : public Core::UI::UIElement, public Core::UI::IStoreScreen {
public:
    Core::UI::UiElementType UiElementType() const override {
        return Core::UI::UiElementType::Store;
    }
    void OnShow(const std::any& obj, Core::UI::TransitionMode) override {
        if (const auto* context = std::any_cast<Core::UI::StoreShowContext>(&obj))
            shownTabs.push_back(context->tab);
    }
    void TabScrollEnable(const Core::UI::StoreShowContext& context) override {
        scrolledTabs.push_back(context.tab);
    }
    std::vector<Core::UI::StoreTab> shownTabs;
    std::vector<Core::UI::StoreTab> scrolledTabs;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        auto copy = std::make_unique<RecordingStoreScreen>();
        CopyElementFields(*copy);
        return copy;
    }
};

// A headless UI over the widget fixtures (tests/fixtures/widgets: a store screen and a popup
// above it), with a loaded game that has a wallet and a recording confirmation path.
class WidgetWorld {
public:
    WidgetWorld();
    ~WidgetWorld();
    WidgetWorld(const WidgetWorld&) = delete;
    WidgetWorld& operator=(const WidgetWorld&) = delete;

    UiTestWorld& Ui() { return *ui; }
    Core::UI::UiManager& Manager() { return ui->Manager(); }
    Platform::Engine::Scene& GetScene() { return ui->GetScene(); }
    // Opens a screen by id and runs frames until it is shown (or a few frames passed).
    Core::UI::UIElement* Open(Core::UI::UiElementType type, std::any data = {});

    WalletGame game;
    RecordingUiManager confirmations;

private:
    std::unique_ptr<UiTestWorld> ui;
};

}  // namespace Testing
