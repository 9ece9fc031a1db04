/*
 * Keeps two process-wide slots, one for the application dimensions and one for the game
 * dimensions, each pairing a resolver callback with a message broker. A lookup first sorts the
 * name into a slot through GroupOf, then asks that slot's resolver or broker, so a Set call has to
 * come before lookups succeed and a Clear call makes them fail again. The broker is a borrowed
 * pointer and must stay alive while it is set.
 */
#include "framework/entities/DimensionsUtility.h"

#include <stdexcept>
#include <string>

#include "framework/entities/Dimension.h"
#include "framework/entities/Entity.h"

namespace Core {

namespace {

struct Group {
    DimensionsUtility::Resolver resolver;
    Platform::Rx::MessageBroker* broker = nullptr;
};
// A function-local static is built on first use, so a source can be set even while other static
// objects are still being constructed.
Group& ApplicationGroup() {
    static Group group;
    return group;
}
Group& GameGroup() {
    static Group group;
    return group;
}

Group* GroupOf(DimensionName name) {
    if (DimensionsUtility::IsApplicationDimension(name)) return &ApplicationGroup();
    if (DimensionsUtility::IsGameDimension(name)) return &GameGroup();
    return nullptr;
}

// Checks first because DimensionNameToString throws std::out_of_range for an undefined value,
// which would displace the std::invalid_argument that GetDimension is building; an undefined 99
// comes out as "99".
std::string NameText(DimensionName name) {
    if (IsDefinedDimensionName(static_cast<std::uint8_t>(name))) return DimensionNameToString(name);
    return std::to_string(static_cast<int>(name));
}

}  // namespace

void DimensionsUtility::SetApplicationSource(Resolver resolver,
                                             Platform::Rx::MessageBroker* broker) {
    ApplicationGroup() = Group{std::move(resolver), broker};
}
void DimensionsUtility::ClearApplicationSource() {
    ApplicationGroup() = Group{};
}
void DimensionsUtility::SetGameSource(Resolver resolver, Platform::Rx::MessageBroker* broker) {
    GameGroup() = Group{std::move(resolver), broker};
}
void DimensionsUtility::ClearGameSource() {
    GameGroup() = Group{};
}

bool DimensionsUtility::IsApplicationDimension(DimensionName name) {
    return name == DimensionName::Application || name == DimensionName::AppTemp;
}

bool DimensionsUtility::IsGameDimension(DimensionName name) {
    switch (name) {
        case DimensionName::General:
        case DimensionName::GameTemp:
        case DimensionName::Realm1:
        case DimensionName::Realm2:
        case DimensionName::Event1:
            return true;
        default:
            return false;
    }
}

Dimension* DimensionsUtility::TryGetDimension(DimensionName name) {
    Group* group = GroupOf(name);
    // Calling an empty std::function would throw std::bad_function_call, so an unset source is
    // caught here. The resolver's own answer may be null as well.
    if (!group || !group->resolver) return nullptr;
    return group->resolver(name);
}

Dimension& DimensionsUtility::GetDimension(DimensionName name) {
    Dimension* dimension = TryGetDimension(name);
    if (!dimension) throw std::invalid_argument("Нет Dimension для – " + NameText(name));
    return *dimension;
}

Dimension& DimensionsUtility::DimensionOf(const Entity& entity) {
    return GetDimension(entity.GetDimensionName());
}

Platform::Rx::MessageBroker& DimensionsUtility::GetDimensionBroker(DimensionName name) {
    Group* group = GroupOf(name);
    // The resolver is not asked, so fetching a broker does not cause a dimension to be created.
    if (!group || !group->broker)
        throw std::out_of_range("dimensionName: Нет MessageBroker для этого измерения");
    return *group->broker;
}

Platform::Rx::MessageBroker& DimensionsUtility::GetDimensionBroker(const Entity& entity) {
    return GetDimensionBroker(entity.GetDimensionName());
}

}  // namespace Core
