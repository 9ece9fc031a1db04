#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/utilities/ArgumentNullError.h"
#include "platform/engine/Random.h"

namespace Core::Quillmoth {

// Random picks from collections and an in-place shuffle. Picks use the engine's shared
// generator; only Shuffle has a generator of its own, seeded once from the clock.
class ArrayExtensions {
public:
    // Fisher-Yates from the end: n - 1 draws for n elements, none for 0 or 1.
    template <typename T>
    static void Shuffle(std::span<T> array) {
        auto& generator = ShuffleGenerator();
        std::size_t n = array.size();
        while (n > 1) {
            const auto k = static_cast<std::size_t>(generator.Range(0, static_cast<int>(n)));
            --n;
            using std::swap;
            swap(array[n], array[k]);
        }
    }
    template <typename T>
    static void Shuffle(std::vector<T>& array) {
        Shuffle(std::span<T>(array));
    }

    // The generator Shuffle draws from.
    static Platform::Engine::RandomGenerator& ShuffleGenerator();

    // Calls the action with each element in order; a missing source is reported before a
    // missing action.
    template <typename Range, typename Action>
    static void ForEach(const Range* source, const Action& action) {
        if (source == nullptr) throw ArgumentNullError("source");
        if constexpr (std::is_constructible_v<bool, const Action&>) {
            if (!static_cast<bool>(action)) throw ArgumentNullError("action");
        }
        for (const auto& element : *source)
            std::invoke(action, element);
    }

    // The element at a random index, or the default value for a missing or empty list.
    template <std::ranges::random_access_range List>
    static std::ranges::range_value_t<List> RandomTypedElement(const List* collection) {
        if (collection == nullptr) return {};
        return RandomTypedElement(*collection);
    }
    template <std::ranges::random_access_range List>
    static std::ranges::range_value_t<List> RandomTypedElement(const List& collection) {
        const auto count = std::ranges::size(collection);
        if (count == 0) return {};
        const int index = Platform::Engine::Random::Range(0, static_cast<int>(count));
        return std::ranges::begin(collection)[index];
    }

    // From a random start index, the first element to the end and then from the beginning
    // that satisfies the condition; each element is tested at most once. Not uniform among the
    // matches: one after a run of non-matching elements is likelier.
    template <std::ranges::random_access_range List, typename Predicate>
    static std::ranges::range_value_t<List> RandomTypedElement(const List* collection,
                                                               const Predicate& condition) {
        if (collection == nullptr) return {};
        return RandomTypedElement(*collection, condition);
    }
    template <std::ranges::random_access_range List, typename Predicate>
    static std::ranges::range_value_t<List> RandomTypedElement(const List& collection,
                                                               const Predicate& condition) {
        const auto count = static_cast<std::size_t>(std::ranges::size(collection));
        if (count == 0) return {};
        const auto start =
            static_cast<std::size_t>(Platform::Engine::Random::Range(0, static_cast<int>(count)));
        auto first = std::ranges::begin(collection);
        for (std::size_t i = 0; i < count; ++i) {
            const auto& element = first[(start + i) % count];
            if (std::invoke(condition, element)) return element;
        }
        return {};
    }

    // A uniform pick from any sequence; one that is not a list is copied first.
    template <std::ranges::input_range Sequence>
    static std::ranges::range_value_t<Sequence> RandomElement(const Sequence& sequence) {
        if constexpr (std::ranges::random_access_range<const Sequence> &&
                      std::ranges::sized_range<const Sequence>) {
            return RandomTypedElement(sequence);
        } else {
            std::vector<std::ranges::range_value_t<Sequence>> copy(std::ranges::begin(sequence),
                                                                   std::ranges::end(sequence));
            return RandomTypedElement(copy);
        }
    }

    // A pick with probability by weight. Empty, any negative weight (the rest are then not
    // evaluated) or a total not above zero: the default value.
    template <std::ranges::input_range Sequence, typename Weight>
    static std::ranges::range_value_t<Sequence> RandomElementByWeight(const Sequence& sequence,
                                                                      const Weight& weight) {
        using Value = std::ranges::range_value_t<Sequence>;
        std::vector<std::reference_wrapper<const Value>> elements;
        std::vector<Value> copy;
        if constexpr (std::ranges::random_access_range<const Sequence>) {
            for (const auto& element : sequence)
                elements.emplace_back(element);
        } else {
            copy.assign(std::ranges::begin(sequence), std::ranges::end(sequence));
            for (const auto& element : copy)
                elements.emplace_back(element);
        }
        if (elements.empty()) return {};
        std::vector<float> weights;
        weights.reserve(elements.size());
        float total = 0.0f;
        for (const Value& element : elements) {
            const auto w = static_cast<float>(std::invoke(weight, element));
            if (w < 0.0f) return {};
            weights.push_back(w);
            total += w;
        }
        if (!(total > 0.0f)) return {};
        const float roll = Platform::Engine::Random::Range(0.0f, total);
        const auto index = IndexByWeight(weights, roll);
        if (!index) return {};
        return elements[*index].get();
    }

    // The first index whose running sum of weights reaches the roll; none when rounding leaves
    // the roll above every sum.
    static std::optional<std::size_t> IndexByWeight(std::span<const float> weights, float roll);
};

}  // namespace Core::Quillmoth
