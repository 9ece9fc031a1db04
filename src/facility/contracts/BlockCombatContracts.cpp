/*
 * Keeps the registered fight factory and one combat stream shared by all blocks, both created on
 * first use. Register has to come before Create.
 */
#include "facility/contracts/BlockCombatContracts.h"

#include "platform/log/Log.h"
#include "platform/rx/Subject.h"

namespace Project {

namespace {

BlockCombats::Factory& TheFactory() {
    static BlockCombats::Factory factory;
    return factory;
}

Platform::Rx::Subject<bool>& CombatStream() {
    static Platform::Rx::Subject<bool> stream;
    return stream;
}

}  // namespace

void BlockCombats::Register(Factory factory) {
    TheFactory() = std::move(factory);
}

std::unique_ptr<IBlockCombat> BlockCombats::Create(BlockCombatKind kind, IBlockCombatSite& block) {
    // An empty std::function would throw when called, so this case is logged and returns null,
    // which callers must handle.
    if (!TheFactory()) {
        Platform::Log::Error("BlockCombats: no block fights are registered");
        return nullptr;
    }
    return TheFactory()(kind, block);
}

Platform::Rx::Observable<bool> BlockCombats::OnCombat() {
    return CombatStream();
}

void BlockCombats::PublishCombat(bool on) {
    CombatStream().OnNext(on);
}

}  // namespace Project
