/*
 * Keeps one installed world camera in a function-local static pointer, null until the first Set,
 * which Current and Set share without owning.
 */
#include "presentation/world/effects/IWorldProjection.h"

#include <utility>

namespace Project {
namespace {

IWorldProjection*& Installed() {
    static IWorldProjection* camera = nullptr;
    return camera;
}

}  // namespace

IWorldProjection* WorldProjection::Current() {
    return Installed();
}

IWorldProjection* WorldProjection::Set(IWorldProjection* camera) {
    return std::exchange(Installed(), camera);
}

}  // namespace Project
