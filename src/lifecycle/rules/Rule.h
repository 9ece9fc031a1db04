#pragma once

#include <string>

namespace Project {

// An authored switch of a rule config: applied with the condition's value (inverted when
// `inverse` is set) while the center's mechanics run, reset by Deactivate when they stop.
class Rule {
public:
    Rule() = default;
    explicit Rule(bool inverse) : inverse(inverse) {}
    virtual ~Rule() = default;

    void Toggle(bool active) { OnToggle(active != inverse); }
    void Deactivate() { OnDeactivate(); }

    bool inverse = false;

protected:
    virtual void OnToggle(bool active) = 0;
    virtual void OnDeactivate() = 0;
};

// Keeps a block of the current center closed unless the rule is active; the obelisk level still
// has the last word.
class ToggleBlockAvailability : public Rule {
public:
    ToggleBlockAvailability() = default;
    ToggleBlockAvailability(int index, bool inverse) : Rule(inverse), index(index) {}

    int index = 0;

protected:
    // Sets the block available when active and the obelisk level allows it.
    void OnToggle(bool active) override;
    // Back to the obelisk level's availability.
    void OnDeactivate() override;

private:
    void Apply(bool active);
};

// Shows a tutorial object (by tag) while the rule is active.
class ToggleTutorialObject : public Rule {
public:
    ToggleTutorialObject() = default;
    ToggleTutorialObject(std::string tag, bool inverse) : Rule(inverse), tag(std::move(tag)) {}

    std::string tag;

protected:
    void OnToggle(bool active) override;
    void OnDeactivate() override;
};

}  // namespace Project
