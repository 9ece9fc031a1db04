/*
 * Keeps the list of visuals now on show and describes the authored fields of one. Enabling appends
 * a visual to a single shared list; disabling, destroying or deleting it takes it out through one
 * common path, and the listed flag tells whether there is anything to take out. Cloning goes
 * through the same field table that describes the content.
 */
#include "presentation/world/rendering/WorldVisual.h"

#include <algorithm>

#include "platform/assets/FieldTable.h"

namespace Project {
namespace {

std::vector<WorldVisual*>& Visuals() {
    static std::vector<WorldVisual*> visuals;
    return visuals;
}

}  // namespace

namespace F = Platform::Engine::Readers;

const Platform::Engine::FieldTable<WorldVisual>& WorldVisual::Fields() {
    using T = WorldVisual;
    using Platform::WorldDrawLayer;
    static const auto table =
        Platform::Engine::FieldTable<T>()
            .Field("center", &T::center, F::VectorOf<Platform::Vector3, 3>())
            .Field("size", &T::size, F::VectorOf<Platform::Vector3, 3>())
            .Field("color", &T::color, F::Colour())
            .Field("image", &T::image, F::String())
            .Field("layer", &T::layer,
                   F::Enum<WorldDrawLayer>({{"Floor", WorldDrawLayer::Floor},
                                            {"Wall", WorldDrawLayer::Wall},
                                            {"Object", WorldDrawLayer::Object},
                                            {"Figure", WorldDrawLayer::Figure}}))
            .Check([](T& t, const nlohmann::json&, const Platform::Engine::ContentContext& at) {
                // Written as a negated range test so that a NaN size fails too, since every
                // comparison with NaN is false. Sizes of 0 and 1000 pass, -1 and 1000.5 do not.
                if (!(t.size.x >= 0 && t.size.y >= 0 && t.size.z >= 0 && t.size.x <= 1000 &&
                      t.size.y <= 1000 && t.size.z <= 1000))
                    at.At("size").Fail("expected sizes from 0 to 1000 on every axis");
            });
    return table;
}

WorldVisual::~WorldVisual() {
    // However its object goes, the list never keeps a freed visual.
    Leave();
}

const std::vector<WorldVisual*>& WorldVisual::Enabled() {
    return Visuals();
}

void WorldVisual::OnEnable() {
    if (listed) return;
    Visuals().push_back(this);
    listed = true;
}

void WorldVisual::OnDisable() {
    Leave();
}

void WorldVisual::OnDestroy() {
    Leave();
}

void WorldVisual::Leave() {
    if (!listed) return;
    auto& visuals = Visuals();
    // Erasing keeps the order of enabling but invalidates iterators, so no visual may be disabled
    // while a loop runs over Enabled().
    visuals.erase(std::remove(visuals.begin(), visuals.end(), this), visuals.end());
    listed = false;
}

std::unique_ptr<Platform::Engine::Behaviour> WorldVisual::Clone() const {
    return Fields().Clone(*this);
}

}  // namespace Project
