/*
 * Makes a click on a neighbouring button open a link that was checked when the content was loaded.
 */
#include "lifecycle/consent/UrlButton.h"

#include <nlohmann/json.hpp>

#include "platform/app/Application.h"
#include "platform/assets/ContentLoader.h"
#include "platform/log/Log.h"
#include "platform/ui/Graphics.h"

namespace Project {

// The button must sit on the same scene object; without one, an error is logged and nothing is
// hooked up. A later change to url does not affect the listener added here.
void UrlButton::Start() {
    auto* button = GetSceneObject().GetBehaviour<Platform::Ui::Button>();
    if (button == nullptr) {
        Platform::Log::Error("UrlButton: no button on " + GetSceneObject().Name());
        return;
    }
    // The link is copied: the listener may outlive this behaviour.
    button->onClick.push_back([link = url] { Platform::Application::OpenURL(link); });
}

std::unique_ptr<Platform::Engine::Behaviour> UrlButton::Clone() const {
    // Fields are copied by hand, so a new authored field must be added here too.
    auto copy = std::make_unique<UrlButton>();
    copy->url = url;
    return copy;
}

void UrlButton::RegisterContentType() {
    using Platform::Engine::ContentContext;
    Platform::Engine::ContentTypes::RegisterBehaviour(
        "UrlButton", {"url"}, [](const nlohmann::json& v, const ContentContext& at) {
            auto button = std::make_unique<UrlButton>();
            button->url = at.String(v, "url");
            if (button->url.rfind("https://", 0) != 0)
                at.At("url").Fail("expected an https:// link");
            return std::unique_ptr<Platform::Engine::Behaviour>(std::move(button));
        });
}

}  // namespace Project
