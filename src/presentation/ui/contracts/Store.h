#pragma once

#include "platform/assets/FieldTableFwd.h"

#include <cstdint>
#include <memory>

#include "platform/ui/Graphics.h"
#include "presentation/ui/looks/Targets.h"

namespace Core::UI {

// The sections of the store screen.
enum class StoreTab : std::int32_t {
    Gift = 0,
    Offers = 1,
    Cards = 2,
    FinancialManagers = 3,
    Gems = 4,
};

// The show data that opens the store screen on a section.
struct StoreShowContext {
    StoreTab tab = StoreTab::Gift;
    static StoreShowContext Tab(StoreTab storeTab) { return {storeTab}; }
};

// What widgets ask of the store screen (the game screens implement it on that screen).
class IStoreScreen {
public:
    virtual ~IStoreScreen() = default;
    // Two frames later selects the context's section and enables the store's section scroll.
    virtual void TabScrollEnable(const StoreShowContext& context) = 0;
};

// A section button's lock display: the icon's alpha tells whether the section is open.
class TabLockedState : public Platform::Engine::Behaviour {
public:
    static const Platform::Engine::FieldTable<TabLockedState>& Fields();
    Target<Platform::Ui::Graphic> icon;
    float unlockedAlpha = 1;
    float lockedAlpha = 0.5f;

    // true: the section is open (unlockedAlpha), false: locked (lockedAlpha).
    virtual void SetState(bool unlocked) {
        if (auto* graphic = GetOrOwn(*this, icon))
            graphic->color.a = unlocked ? unlockedAlpha : lockedAlpha;
    }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Core::UI
