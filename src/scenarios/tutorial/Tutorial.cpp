/*
 * Keeps one list of tutorial tags shared by the runners and announces the runner as ITutorial once
 * it is initialized.
 */
#include "scenarios/tutorial/Tutorial.h"

#include "framework/serialization/TypeAlias.h"

#include <algorithm>

namespace Project {

std::vector<std::string>& Tutorial::Tags() {
    static std::vector<std::string> tags;
    return tags;
}

void Tutorial::AddTutorialObject(const std::string& tag) {
    auto& tags = Tags();
    // A tag is held once however often it is added, so one removal is enough to clear it.
    if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
}

void Tutorial::RemoveTutorialObject(const std::string& tag) {
    std::erase(Tags(), tag);
}

void Tutorial::FinishInitialization() {
    PublishInitialized<ITutorial>(this);
}

}  // namespace Project

// The keys of the saved and registered classes declared in Tutorial.h.
Core::TypeAlias Project::Tutorial::GetTypeAlias() const {
    return Core::TypeAlias::Tutorial;
}
