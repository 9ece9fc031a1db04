#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "studio_library/services/ServicesRegistry.h"

namespace Larkspire::Utilities::ObjectDatabase {

// A config asset listing other assets of one kind with stable 32-bit ids, so saved data and
// preferences can name an asset by number.
class ObjectDatabase : public Platform::Engine::ScriptableObject {};

template <typename T>
class ObjectDatabaseOf : public ObjectDatabase {
public:
    struct Info {
        std::string guid;
        std::int32_t hash = 0;
        T* obj = nullptr;
    };

    std::vector<Info> table;

    std::vector<T*> Objects() const {
        std::vector<T*> objects;
        objects.reserve(table.size());
        for (const auto& info : table)
            objects.push_back(info.obj);
        return objects;
    }
    // The first entry with the id wins; null when none.
    T* Get(std::int32_t id) const {
        for (const auto& info : table)
            if (info.hash == id) return info.obj;
        return nullptr;
    }
    // The id of that very asset, 0 when unlisted.
    std::int32_t Get(const T* obj) const {
        for (const auto& info : table)
            if (info.obj == obj) return info.hash;
        return 0;
    }
};

// A saved id resolved through the database registered as a service, cached on first use.
template <typename TDatabase, typename TObject>
class ObjectDatabaseReference {
public:
    std::int32_t ID() const { return id; }
    TObject* Config() const {
        if (!config) {
            auto* database = Services::ServicesRegistry::Get<TDatabase>();
            if (database) config = database->Get(id);  // null is not remembered
        }
        return config;
    }
    void Set(std::int32_t newId) {
        id = newId;
        config = nullptr;
    }
    void Set(TObject* newConfig) {
        auto* database = Services::ServicesRegistry::Get<TDatabase>();
        id = database ? database->Get(newConfig) : 0;
        config = newConfig;
    }
    std::int32_t GetHashCode() const { return id; }
    friend bool operator==(const ObjectDatabaseReference& a, const ObjectDatabaseReference& b) {
        return &a == &b || a.id == b.id;
    }

    std::int32_t id = 0;

private:
    mutable TObject* config = nullptr;
};

}  // namespace Larkspire::Utilities::ObjectDatabase
