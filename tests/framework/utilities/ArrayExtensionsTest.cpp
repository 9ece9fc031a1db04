/*
 * Checks shuffling, weighted and conditional random picks, and a guarded for-each over containers.
 * The random helpers draw from shared generators, so the tests either replay a saved state, set a
 * seed, or assert results that hold for whatever is drawn. Picks that can't succeed yield a
 * default-constructed element, whereas ForEach reports a missing argument by throwing.
 */
#include "framework/utilities/ArrayExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Core::Quillmoth::ArrayExtensions;
using Platform::Engine::RandomGenerator;

TEST(ArrayExtensionsTest, ShuffleIsFisherYatesFromTheEndWithOneDrawPerSwap) {
    for (int n : {0, 1, 2, 7, 50}) {
        // Taken by reference, because the state read after the shuffle must be that of the
        // generator the shuffle used. The copy into replay has to come before Shuffle, or both
        // would start from different points.
        auto& generator = ArrayExtensions::ShuffleGenerator();
        RandomGenerator replay;
        replay.SetState(generator.GetState());

        std::vector<int> values(n);
        std::iota(values.begin(), values.end(), 0);
        ArrayExtensions::Shuffle(values);

        // The same draws on a copy of the generator give the same order...
        std::vector<int> expected(n);
        std::iota(expected.begin(), expected.end(), 0);
        // For n = 7 this runs with k from 7 down to 2, six draws in all. Each draw picks an index
        // below k, so an element may stay where it is. Changing the order or number of draws would
        // change the results for a given seed.
        for (int k = n; k > 1; --k)
            std::swap(expected[k - 1], expected[replay.Range(0, k)]);
        EXPECT_EQ(values, expected) << n;
        // ...and exactly n - 1 numbers were drawn (none for 0 or 1 element).
        EXPECT_EQ(generator.GetState(), replay.GetState()) << n;
    }
}

TEST(ArrayExtensionsTest, IndexByWeightTakesTheFirstRunningSumReachingTheRoll) {
    const float zeroOne[] = {0.0f, 1.0f};
    EXPECT_EQ(ArrayExtensions::IndexByWeight(zeroOne, 0.0f), 0u);  // only an exact 0
    EXPECT_EQ(ArrayExtensions::IndexByWeight(zeroOne, 1e-7f), 1u);
    EXPECT_EQ(ArrayExtensions::IndexByWeight(zeroOne, 1.0f), 1u);
    // The running sums are 1, 3 and 6. A roll of 1.0 reaches the first sum exactly and takes index
    // 0, 1.5 needs the second, and 6.5 lies beyond the last, so there is no index.
    const float three[] = {1.0f, 2.0f, 3.0f};
    EXPECT_EQ(ArrayExtensions::IndexByWeight(three, 1.0f), 0u);
    EXPECT_EQ(ArrayExtensions::IndexByWeight(three, 1.5f), 1u);
    EXPECT_EQ(ArrayExtensions::IndexByWeight(three, 6.0f), 2u);
    EXPECT_EQ(ArrayExtensions::IndexByWeight(three, 6.5f), std::nullopt);  // rounding overshoot
}

TEST(ArrayExtensionsTest, RandomElementByWeightYieldsTheDefaultForBadWeights) {
    const std::vector<std::string> items{"a", "b", "c"};
    struct Case {
        std::vector<float> weights;
        // How often the weight function may run: zero weights are known to be useless only after
        // the whole list, a negative one on sight.
        int expectedEvaluations;
    };
    const Case cases[] = {
        {{0, 0, 0}, 3},
        {{1, -1, 5}, 2},  // a negative weight stops at once
        {{-1, 1, 1}, 1},
    };
    for (const auto& c : cases) {
        int evaluations = 0;
        auto picked = ArrayExtensions::RandomElementByWeight(items, [&](const std::string& s) {
            ++evaluations;
            // Maps "a", "b" and "c" to weights 0, 1 and 2, so the item names must stay consecutive
            // letters from 'a'.
            return c.weights[static_cast<std::size_t>(s[0] - 'a')];
        });
        EXPECT_EQ(picked, "");
        EXPECT_EQ(evaluations, c.expectedEvaluations);
    }
    EXPECT_EQ(ArrayExtensions::RandomElementByWeight(std::vector<int>{}, [](int) { return 1; }), 0);

    // Zero-weight elements are never picked (an exact roll of 0 aside); a non-list sequence
    // is copied first.
    Platform::Engine::Random::InitState(1234);
    const std::list<int> sequence{10, 20, 30};
    for (int i = 0; i < 200; ++i) {
        const int picked = ArrayExtensions::RandomElementByWeight(
            sequence, [](int v) { return v == 10 ? 0.0f : 1.0f; });
        ASSERT_TRUE(picked == 20 || picked == 30) << picked;
    }
}

TEST(ArrayExtensionsTest, RandomTypedElementWithConditionScansEveryElementOnce) {
    const std::vector<int> values{1, 3, 5, 7, 8, 9};
    Platform::Engine::Random::InitState(99);
    for (int round = 0; round < 50; ++round) {
        std::vector<int> tested;
        const int none = ArrayExtensions::RandomTypedElement(values, [&](int v) {
            tested.push_back(v);
            return v > 100;
        });
        EXPECT_EQ(none, 0);
        // The scan may begin anywhere, so the visits are sorted before comparing. Equality then
        // proves that no element was skipped or tested twice; it relies on values being in
        // ascending order.
        std::sort(tested.begin(), tested.end());
        ASSERT_EQ(tested, values);

        // The only match is found from any start.
        EXPECT_EQ(ArrayExtensions::RandomTypedElement(values, [](int v) { return v % 2 == 0; }), 8);
    }
    // A typed null pointer stands for a missing list and gives the default, just as an empty list
    // does.
    const std::vector<int>* missing = nullptr;
    EXPECT_EQ(ArrayExtensions::RandomTypedElement(missing), 0);
    EXPECT_EQ(ArrayExtensions::RandomTypedElement(missing, [](int) { return true; }), 0);
    EXPECT_EQ(ArrayExtensions::RandomTypedElement(std::vector<std::string>{}), "");
    const std::list<int> one{42};
    EXPECT_EQ(ArrayExtensions::RandomElement(one), 42);
}

TEST(ArrayExtensionsTest, ForEachChecksItsArgumentsAndLetsExceptionsPass) {
    const std::vector<int> values{1, 2, 3};
    const std::vector<int>* missing = nullptr;
    std::function<void(int)> noAction;
    try {
        // Both arguments are bad here, which pins the order of the checks: source is reported
        // before action.
        ArrayExtensions::ForEach(missing, noAction);
        // Reached only if nothing was thrown; without it a missing check would pass unnoticed.
        FAIL();
    } catch (const Core::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "source");
    }
    try {
        ArrayExtensions::ForEach(&values, noAction);
        FAIL();
    } catch (const Core::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "action");
    }
    std::vector<int> seen;
    EXPECT_THROW(ArrayExtensions::ForEach(&values,
                                          [&](int v) {
                                              seen.push_back(v);
                                              if (v == 2) throw std::runtime_error("stop");
                                          }),
                 std::runtime_error);
    // The 2 was recorded before the throw and the 3 was not visited, so the exception ended the
    // loop at once.
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

}  // namespace
