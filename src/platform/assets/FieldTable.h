#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/assets/ContentLoader.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/scene/Link.h"

// One declaration per authored field. A data-driven type lists its fields once, in a
// FieldTable (JSON key, member, reader, default), and that one list reads the JSON form, refuses
// unknown keys, names the field of every fault and makes the copy that Instantiate takes:
//
//   const FieldTable<Blinker>& Blinker::Fields() {
//       static const auto table = FieldTable<Blinker>()
//           .Field("target", &Blinker::target, Readers::LinkTo<Image>())
//           .Field("period", &Blinker::period, Readers::Seconds())
//           .Required("key", &Blinker::key, Readers::String());
//       return table;
//   }
//   std::unique_ptr<Behaviour> Blinker::Clone() const { return Fields().Clone(*this); }
//   ... RegisterBehaviourFields<Blinker>("Blinker");
//
// An absent optional field keeps the member's own initial value unless the table gives a
// default. Links are copied as the copy of their owner holds them (a path into the copy).
namespace Platform::Engine {

// Reads one JSON value; `at` is that value's place, for the error.
template <typename V>
using ValueReader = std::function<V(const nlohmann::json& value, const ContentContext& at)>;

namespace FieldCopy {

template <typename V>
struct IsLink : std::false_type {};
template <typename U>
struct IsLink<Link<U>> : std::true_type {};
template <typename V>
struct IsVector : std::false_type {};
template <typename E, typename A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <typename V>
concept HasFields = requires {
    V::Fields();
};

// A field's value as the copy of `owner` (the original behaviour, null outside a behaviour)
// holds it.
template <typename V>
V Copy(const Behaviour* owner, const V& value) {
    if constexpr (IsLink<V>::value) {
        return owner ? value.CloneFor(*owner) : value;
    } else if constexpr (IsVector<V>::value) {
        V out;
        out.reserve(value.size());
        for (const auto& element : value)
            out.push_back(Copy(owner, element));
        return out;
    } else if constexpr (HasFields<V>) {
        V out;
        V::Fields().CopyInto(owner, value, out);
        return out;
    } else {
        return value;
    }
}

}  // namespace FieldCopy

template <typename T>
class FieldTable {
public:
    // An optional field: absent, the member keeps its initial value.
    template <typename M, typename R>
    FieldTable&& Field(std::string name, M member, R read) && {
        Add(std::move(name), member, std::move(read), false);
        return std::move(*this);
    }
    // An optional field that takes `fallback` when absent.
    template <typename M, typename R, typename D>
    FieldTable&& Field(std::string name, M member, R read, D fallback) && {
        Add(std::move(name), member, std::move(read), false);
        entries.back().absent = [member, fallback](T& object) { object.*member = fallback; };
        return std::move(*this);
    }
    // A field that must be present.
    template <typename M, typename R>
    FieldTable&& Required(std::string name, M member, R read) && {
        Add(std::move(name), member, std::move(read), true);
        return std::move(*this);
    }
    // A field the type keeps behind accessors (a reactive value, a state set through a call):
    // read into `set`, copied as `get` returns it.
    template <typename V, typename R>
    FieldTable&& Property(std::string name, R read, V (*get)(const T&), void (*set)(T&, V)) && {
        names.push_back(name);
        Entry entry;
        entry.name = std::move(name);
        entry.read = [read = std::move(read), set](T& object, const nlohmann::json& value,
                                                   const ContentContext& at) {
            set(object, read(value, at));
        };
        entry.copy = [get, set](const Behaviour*, const T& from, T& to) { set(to, get(from)); };
        entries.push_back(std::move(entry));
        return std::move(*this);
    }
    // A member that no JSON sets but a copy keeps (set by code on a template).
    template <typename M>
    FieldTable&& Copied(M member) && {
        copies.push_back([member](const Behaviour* owner, const T& from, T& to) {
            to.*member = FieldCopy::Copy(owner, from.*member);
        });
        return std::move(*this);
    }
    // A rule between fields, run once they are all read.
    FieldTable&& Check(
        std::function<void(T&, const nlohmann::json&, const ContentContext&)> rule) && {
        checks.push_back(std::move(rule));
        return std::move(*this);
    }

    // The JSON keys of the fields, in their order.
    const std::vector<std::string>& Names() const { return names; }
    // The error for a value that is no object: expected {"key", "other"}.
    std::string Shape() const {
        std::string text = "expected {";
        for (std::size_t i = 0; i < names.size(); ++i)
            text += (i ? ", \"" : "\"") + names[i] + "\"";
        return text + "}";
    }

    // Reads the fields of `value` into `object`; a value that is no object, an unknown key
    // (other than `alsoKnown`), a missing required field or a bad value fail at their place.
    void Read(T& object, const nlohmann::json& value, const ContentContext& at,
              std::initializer_list<std::string_view> alsoKnown = {}) const {
        if (!value.is_object()) at.Fail(Shape());
        at.Fields(value, names, alsoKnown);
        for (const Entry& entry : entries) {
            auto it = value.find(entry.name);
            if (it == value.end()) {
                if (entry.required) at.At(entry.name).Fail("required field is missing");
                if (entry.absent) entry.absent(object);
                continue;
            }
            entry.read(object, *it, at.At(entry.name));
        }
        for (const auto& rule : checks)
            rule(object, value, at);
    }
    T ReadValue(const nlohmann::json& value, const ContentContext& at) const {
        T object{};
        Read(object, value, at);
        return object;
    }

    // Copies every field (and every Copied member) of `from` into `to`.
    void CopyInto(const Behaviour* owner, const T& from, T& to) const {
        for (const Entry& entry : entries)
            entry.copy(owner, from, to);
        for (const auto& copy : copies)
            copy(owner, from, to);
    }

    // The copy that Instantiate takes of a behaviour.
    std::unique_ptr<Behaviour> Clone(
        const T& original) const requires std::derived_from<T, Behaviour> {
        auto copy = std::make_unique<T>();
        CopyInto(&original, original, *copy);
        return copy;
    }

private:
    using Copier = std::function<void(const Behaviour*, const T&, T&)>;
    struct Entry {
        std::string name;
        bool required = false;
        std::function<void(T&, const nlohmann::json&, const ContentContext&)> read;
        std::function<void(T&)> absent;
        Copier copy;
    };

    template <typename M, typename R>
    void Add(std::string name, M member, R read, bool required) {
        static_assert(std::is_member_object_pointer_v<M>, "a field is a data member");
        names.push_back(name);
        Entry entry;
        entry.name = std::move(name);
        entry.required = required;
        entry.read = [member, read = std::move(read)](T& object, const nlohmann::json& value,
                                                      const ContentContext& at) {
            object.*member = read(value, at);
        };
        entry.copy = [member](const Behaviour* owner, const T& from, T& to) {
            to.*member = FieldCopy::Copy(owner, from.*member);
        };
        entries.push_back(std::move(entry));
    }

    std::vector<std::string> names;
    std::vector<Entry> entries;
    std::vector<Copier> copies;
    std::vector<std::function<void(T&, const nlohmann::json&, const ContentContext&)>> checks;
};

// Registers the behaviour type T by name, read and copied through T::Fields().
template <typename T>
void RegisterBehaviourFields(std::string typeName) {
    ContentTypes::RegisterBehaviour(
        std::move(typeName), T::Fields().Names(),
        [](const nlohmann::json& value, const ContentContext& at) -> std::unique_ptr<Behaviour> {
            auto behaviour = std::make_unique<T>();
            T::Fields().Read(*behaviour, value, at, {"type", "enabled"});
            return behaviour;
        });
}

// Registers the asset type T by name, read through T::Fields().
template <typename T>
void RegisterAssetFields(std::string typeName) {
    ContentTypes::RegisterAsset(
        std::move(typeName), T::Fields().Names(),
        [](const nlohmann::json& value, const ContentContext& at) -> std::unique_ptr<Asset> {
            auto asset = std::make_unique<T>();
            T::Fields().Read(*asset, value, at, {"type", "name"});
            return asset;
        });
}

// The readers of field values. Each fails with one text per fault at the value's place.
namespace Readers {

inline ValueReader<bool> Bool() {
    return [](const nlohmann::json& v, const ContentContext& at) {
        if (!v.is_boolean()) at.Fail("expected true or false");
        return v.get<bool>();
    };
}

inline ValueReader<std::string> String() {
    return [](const nlohmann::json& v, const ContentContext& at) {
        if (!v.is_string()) at.Fail("expected a string");
        return v.get<std::string>();
    };
}

// The one number reader: a float, double or whole number (whole numbers refuse fractions), in
// the type's range and from lo to hi. `belowText` replaces the range text for a value under lo
// (a time: "a time cannot be negative").
template <typename N>
ValueReader<N> Number(N lo = std::numeric_limits<N>::lowest(), N hi = std::numeric_limits<N>::max(),
                      std::string belowText = {}, std::string aboveText = {}) {
    return [lo, hi, belowText, aboveText](const nlohmann::json& v, const ContentContext& at) -> N {
        if constexpr (std::is_integral_v<N>) {
            static_assert(sizeof(N) < 8 || std::is_signed_v<N>, "a whole number fits 64 bits");
            if (!v.is_number_integer()) at.Fail("expected a whole number");
            const bool huge =
                v.is_number_unsigned() &&
                v.get<std::uint64_t>() >
                    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
            const std::int64_t s =
                huge ? std::numeric_limits<std::int64_t>::max() : v.get<std::int64_t>();
            const auto range = [&] {
                return fmt::format("expected a whole number from {} to {}",
                                   static_cast<std::int64_t>(lo), static_cast<std::int64_t>(hi));
            };
            if (s < static_cast<std::int64_t>(lo)) at.Fail(belowText.empty() ? range() : belowText);
            if (huge || s > static_cast<std::int64_t>(hi))
                at.Fail(aboveText.empty() ? range() : aboveText);
            return static_cast<N>(s);
        } else {
            const auto range = [&] {
                return fmt::format("expected a number from {:g} to {:g}", static_cast<double>(lo),
                                   static_cast<double>(hi));
            };
            if (!v.is_number()) at.Fail("expected a number");
            const double d = v.get<double>();
            if (!std::isfinite(d) ||
                std::fabs(d) > static_cast<double>(std::numeric_limits<N>::max()))
                at.Fail("out of the float range");
            if (d < static_cast<double>(lo)) at.Fail(belowText.empty() ? range() : belowText);
            if (d > static_cast<double>(hi)) at.Fail(aboveText.empty() ? range() : aboveText);
            return static_cast<N>(d);
        }
    };
}

// A time in seconds: from 0 (or any, when negative times are allowed) to a million.
inline ValueReader<float> Seconds(bool allowNegative = false) {
    if (allowNegative)
        return Number<float>(std::numeric_limits<float>::lowest(), 1e6f, {},
                             "more than a million seconds");
    return Number<float>(0.0f, 1e6f, "a time cannot be negative", "more than a million seconds");
}

// The one array reader: every element read by `element` at its own place.
template <typename R>
auto ArrayOf(R element) {
    using E = std::invoke_result_t<R, const nlohmann::json&, const ContentContext&>;
    return [element = std::move(element)](const nlohmann::json& v, const ContentContext& at) {
        if (!v.is_array()) at.Fail("expected an array");
        std::vector<E> out;
        out.reserve(v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            out.push_back(element(v[i], at.At(i)));
        return out;
    };
}

// The one vector reader: [x, y] or [x, y, z] of numbers a float holds.
template <typename V, std::size_t N>
ValueReader<V> VectorOf() {
    return [](const nlohmann::json& v, const ContentContext& at) {
        if (!v.is_array() || v.size() != N)
            at.Fail(N == 2 ? "expected an array of two numbers"
                           : "expected an array of three numbers");
        float c[N];
        for (std::size_t i = 0; i < N; ++i) {
            if (!v[i].is_number())
                at.Fail(N == 2 ? "expected an array of two numbers"
                               : "expected an array of three numbers");
            c[i] = at.At(i).AsFloat(v[i]);
        }
        if constexpr (N == 2)
            return V{c[0], c[1]};
        else
            return V{c[0], c[1], c[2]};
    };
}

// A colour: [r, g, b] or [r, g, b, a], each from 0 to 1.
inline ValueReader<Color> Colour() {
    return [](const nlohmann::json& v, const ContentContext& at) {
        if (!v.is_array() || (v.size() != 3 && v.size() != 4))
            at.Fail("expected an array of 3 or 4 numbers from 0 to 1");
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) at.At(i).Fail("expected a number");
            const double d = v[i].get<double>();
            if (!(d >= 0 && d <= 1)) at.At(i).Fail("out of range 0 to 1");
            c[i] = static_cast<float>(d);
        }
        return Color{c[0], c[1], c[2], c[3]};
    };
}

// An enum value by member name or number; `names` list every member.
template <typename E>
ValueReader<E> Enum(std::vector<std::pair<std::string, E>> names) {
    return [names = std::move(names)](const nlohmann::json& v, const ContentContext& at) {
        if (v.is_string()) {
            for (const auto& [name, value] : names)
                if (v.get<std::string>() == name) return value;
        } else if (v.is_number_integer()) {
            for (const auto& [name, value] : names)
                if (v.get<long long>() == static_cast<long long>(value)) return value;
        }
        std::string known;
        for (const auto& [name, value] : names)
            known += (known.empty() ? "" : ", ") + name;
        at.Fail("expected one of " + known);
    };
}

// A link: a path from the behaviour's object ("Body/Title", "..", "#2"), or
// {"path": ..., "component": n} for the n-th behaviour of the type there; null: no link.
template <typename U>
ValueReader<Link<U>> LinkTo() {
    return [](const nlohmann::json& v, const ContentContext& at) -> Link<U> {
        if (v.is_null()) return {};
        if (v.is_string()) return Link<U>::Path(v.get<std::string>());
        if (!v.is_object()) at.Fail("expected a path or {\"path\", \"component\"}");
        at.Fields(v, {"path", "component"});
        const std::string path = at.String(v, "path");
        const std::int32_t component = at.Int32(v, "component", 0);
        if (component < 0) at.At("component").Fail("expected 0 or more");
        return Link<U>::Path(path, component);
    };
}

// A nested object read through its own table.
template <typename V>
ValueReader<V> Object(const FieldTable<V>& table) {
    return [&table](const nlohmann::json& v, const ContentContext& at) {
        return table.ReadValue(v, at);
    };
}
template <typename V>
requires FieldCopy::HasFields<V> ValueReader<V> Object() {
    return [](const nlohmann::json& v, const ContentContext& at) {
        return V::Fields().ReadValue(v, at);
    };
}

}  // namespace Readers
}  // namespace Platform::Engine
