/*
 * Builds the UI world over the widget fixtures, with the recording store screen registered first
 * so that the fixtures can create it.
 */
#include "presentation/ui/widgets/WidgetWorld.h"

#include "platform/assets/ContentLoader.h"
#include "presentation/ui/content/UiJson.h"

#include <nlohmann/json.hpp>

namespace Testing {

WidgetWorld::WidgetWorld() {
    Platform::Engine::ContentTypes::RegisterBehaviour(
        "RecordingStoreScreen", {},
        [](const nlohmann::json&, const Platform::Engine::ContentContext&) {
            return std::make_unique<RecordingStoreScreen>();
        });
    ui = std::make_unique<UiTestWorld>(std::string(PARAVAULT_FIXTURES_DIR) + "/widgets");
    // The registration made the UI manager the lifecycle's view of it; the confirmations are
    // recorded instead.
    Project::UiManagerView::SetCurrent(&confirmations);
}

WidgetWorld::~WidgetWorld() {
    // Taken down here, while the game and the confirmations are still alive.
    ui.reset();
}

Core::UI::UIElement* WidgetWorld::Open(Core::UI::UiElementType type, std::any data) {
    auto result = Await(Manager().ShowUiElement(type, std::move(data)));
    // Gives up after four rounds; the value is then returned as it stands, so callers should check
    // it.
    for (int i = 0; i < 4 && !result->done; ++i)
        ui->Frames();
    return result->value;
}

}  // namespace Testing
