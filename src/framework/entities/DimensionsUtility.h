#pragma once

#include <functional>

#include "framework/entities/DimensionName.h"

namespace Platform::Rx {
class MessageBroker;
}

namespace Core {

class Dimension;
class Entity;

// Maps a dimension name to the dimension that holds it and to the message broker its
// notifications travel on. The lifecycle fills the two groups: the application state answers
// Application and AppTemp (application broker), the game state General, GameTemp and the
// realms Realm1, Realm2, Event1 (game broker). None and Event2 never resolve.
class DimensionsUtility {
public:
    // Answers the dimension of a name of its group; may create it (realms on first request).
    using Resolver = std::function<Dimension*(DimensionName)>;

    static void SetApplicationSource(Resolver resolver, Platform::Rx::MessageBroker* broker);
    static void ClearApplicationSource();
    static void SetGameSource(Resolver resolver, Platform::Rx::MessageBroker* broker);
    static void ClearGameSource();

    static bool IsApplicationDimension(DimensionName name);
    static bool IsGameDimension(DimensionName name);

    // None, Event2 and any other value throw std::invalid_argument("Нет Dimension для – {name}");
    // a group whose source is not set (no game loaded) throws the same.
    static Dimension& GetDimension(DimensionName name);
    // As GetDimension, but null instead of throwing.
    static Dimension* TryGetDimension(DimensionName name);
    static Dimension& DimensionOf(const Entity& entity);
    // The broker of the entity's dimension; None, Event2, any other value and a group without
    // broker throw std::out_of_range("dimensionName") "Нет MessageBroker для этого измерения".
    static Platform::Rx::MessageBroker& GetDimensionBroker(const Entity& entity);
    static Platform::Rx::MessageBroker& GetDimensionBroker(DimensionName name);
};

}  // namespace Core
