#include "scenarios/tutorial/Tutorial.h"

#include <algorithm>

namespace Project {

std::vector<std::string>& Tutorial::Tags() {
    static std::vector<std::string> tags;
    return tags;
}

void Tutorial::AddTutorialObject(const std::string& tag) {
    auto& tags = Tags();
    if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
}

void Tutorial::RemoveTutorialObject(const std::string& tag) {
    std::erase(Tags(), tag);
}

void Tutorial::FinishInitialization() {
    PublishInitialized<ITutorial>(this);
}

}  // namespace Project
