#include <string>
#include <unordered_map>

#include "platform/assets/Asset.h"

namespace Platform::Engine {

int Material::PropertyToID(std::string_view name) {
    static std::unordered_map<std::string, int> ids;
    auto [it, added] = ids.try_emplace(std::string(name), static_cast<int>(ids.size()) + 1);
    return it->second;
}

Material::Property* Material::Find(int id) {
    for (auto& property : properties)
        if (property.id == id) return &property;
    return nullptr;
}

const Material::Property* Material::Find(int id) const {
    for (const auto& property : properties)
        if (property.id == id) return &property;
    return nullptr;
}

void Material::AddFloat(std::string_view name, float value) {
    const int id = PropertyToID(name);
    if (Property* existing = Find(id)) {
        *existing = Property{id, false, value, {0, 0, 0, 0}};
        return;
    }
    properties.push_back(Property{id, false, value, {0, 0, 0, 0}});
}

void Material::AddColor(std::string_view name, Color value) {
    const int id = PropertyToID(name);
    if (Property* existing = Find(id)) {
        *existing = Property{id, true, 0, value};
        return;
    }
    properties.push_back(Property{id, true, 0, value});
}

bool Material::HasProperty(int id) const {
    return Find(id) != nullptr;
}

float Material::GetFloat(int id) const {
    const Property* property = Find(id);
    return property && !property->isColor ? property->number : 0.0f;
}

Color Material::GetColor(int id) const {
    const Property* property = Find(id);
    return property && property->isColor ? property->colour : Color{0, 0, 0, 0};
}

void Material::SetFloat(int id, float value) {
    Property* property = Find(id);
    if (!property || property->isColor) return;
    property->number = value;
    ++writes;
}

void Material::SetColor(int id, Color value) {
    Property* property = Find(id);
    if (!property || !property->isColor) return;
    property->colour = value;
    ++writes;
}

std::unique_ptr<Material> Material::Copy() const {
    auto copy = std::make_unique<Material>();
    copy->name = name;
    copy->shader = shader;
    copy->color = color;
    copy->properties = properties;
    return copy;
}

}  // namespace Platform::Engine
