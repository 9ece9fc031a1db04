#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "lifecycle/contracts/UiManagerView.h"

namespace Testing {

// The one stand-in of the UI manager for the layers below the presentation: it records what it
// was asked and is installed as the current view for its lifetime.
class RecordingUiManager : public Project::IUiManagerView {
public:
    struct Request {
        std::int32_t elementType;
        std::any data;
        std::int32_t mode;
    };
    RecordingUiManager() { Project::UiManagerView::SetCurrent(this); }
    ~RecordingUiManager() override { Project::UiManagerView::SetCurrent(nullptr); }
    RecordingUiManager(const RecordingUiManager&) = delete;
    RecordingUiManager& operator=(const RecordingUiManager&) = delete;

    void ShowUiElement(std::int32_t elementType, std::any data, std::int32_t mode) override {
        shown.push_back({elementType, std::move(data), mode});
    }
    void HideUiElement(std::int32_t elementType, std::int32_t mode) override {
        hidden.push_back({elementType, {}, mode});
    }
    bool IsPreparingElement() const override { return preparing; }

    std::vector<Request> shown;
    std::vector<Request> hidden;
    bool preparing = false;
};

}  // namespace Testing
