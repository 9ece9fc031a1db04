#pragma once

#include <string>

namespace Project {

// The tutorial runner's set of tutorial-object tags.
class ITutorialObjects {
public:
    virtual ~ITutorialObjects() = default;
    // Adds the tag unless it is already there.
    virtual void AddTutorialObject(const std::string& tag) = 0;
    // Removes the tag; nothing when absent.
    virtual void RemoveTutorialObject(const std::string& tag) = 0;
};

}  // namespace Project
