/*
 * Gives each of six framework components a concrete entry class for use in blueprints. The classes
 * add no behaviour: templates, cloning and JSON come from ComponentBuilderOf, and
 * EntityBuilder::GetComponent<T> finds these entries through that base.
 */
#pragma once

#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/entities/components/InitializedComponent.h"
#include "framework/entities/components/PictureComponent.h"
#include "framework/entities/components/SceneObjectSourceComponent.h"
#include "framework/entities/components/TestComponent.h"
#include "framework/entities/components/TypeComponent.h"
#include "framework/entities/time/DateTimeComponent.h"

namespace Core {

// The blueprint entries of the framework's own components.
class TypeComponentBuilder final : public ComponentBuilderOf<TypeComponent> {
public:
    using ComponentBuilderOf::ComponentBuilderOf;
};
// The inherited constructor takes a ready template, while the implicit default one makes an empty
// component. ComponentBuilderFactory::Register needs the default one, since it makes the builder
// without arguments.
class SceneObjectSourceComponentBuilder final
    : public ComponentBuilderOf<SceneObjectSourceComponent> {
public:
    using ComponentBuilderOf::ComponentBuilderOf;
};
class InitializedComponentBuilder final : public ComponentBuilderOf<InitializedComponent> {
public:
    using ComponentBuilderOf::ComponentBuilderOf;
};
class PictureComponentBuilder final : public ComponentBuilderOf<PictureComponent> {
public:
    using ComponentBuilderOf::ComponentBuilderOf;
};
class TestComponentBuilder final : public ComponentBuilderOf<TestComponent> {
public:
    using ComponentBuilderOf::ComponentBuilderOf;
};
class DateTimeComponentBuilder final : public ComponentBuilderOf<DateTimeComponent> {
public:
    using ComponentBuilderOf::ComponentBuilderOf;
};

}  // namespace Core
