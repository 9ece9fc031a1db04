#pragma once

namespace Core {
class IEntityController;
}  // namespace Core

namespace Project {

// What the session controller sets on the session-wide controllers of the economy it creates.

// The chest mechanic (ChestMechanicController, 25000) opens cards of the card collection.
class IChestMechanicController {
public:
    virtual ~IChestMechanicController() = default;
    virtual void SetCards(Core::IEntityController* cardCollection) = 0;
};

// The store's mystic offers (MysticStoreOffersController, 25036) refresh with the offer timers.
class IMysticStoreOffersController {
public:
    virtual ~IMysticStoreOffersController() = default;
    virtual void SetOffers(Core::IEntityController* offersUpdateTimer) = 0;
};

// The weekly event's main controller (Event_1Controller, 25053), announced with
// Initialized<IEventController> on the game broker.
class IEventController {
public:
    virtual ~IEventController() = default;
};

// The static settings of the session entity that the screens own (MonsterVisibilitySettings,
// 25016).
class IMonsterVisibilitySettings {
public:
    virtual ~IMonsterVisibilitySettings() = default;
    virtual int MaxNotVisible() const = 0;
};

}  // namespace Project
