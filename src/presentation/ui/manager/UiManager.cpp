/*
 * Opens, tracks and hides the screens of the game. ShowUiElement finds an entry and passes it to
 * Request, which takes the cached element or has CreateElement load one, and then shows it. The
 * notifier put on each created element reports shows and hides back, and that keeps activeElements
 * up to date. Loads wait, so each step after a wait checks that the manager still lives and that
 * its token or generation still holds. Initialize has to run before the first show, and running it
 * again starts everything anew.
 */
#include "presentation/ui/manager/UiManager.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "framework/scene_objects/SceneObjectExtensions.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ui/handlers/ReleaseHideHandler.h"
#include "presentation/ui/manager/UiManagerViewAdapter.h"

namespace Core::UI {

using Platform::Log;
using Platform::Engine::Ref;

UiManager::~UiManager() {
    // Loads still waiting see the cancel when they resume and give their element back.
    if (tokenSource) tokenSource->Cancel();
}

void UiManager::Initialize() {
    // One slot per entry, under the same index; GetInstanceAsync relies on that. The references of
    // an earlier start are dropped, so its screens are not reused.
    elements.assign(elementInfos.size(), Ref<UIElement>());
    activeElements.clear();
    // Marks requests of an earlier start as outdated: when they finish, they neither lower the new
    // count nor fill the new slots.
    ++generation;
    preparingElements = 0;
    // Kept when it exists, so that states waiting for the manager hear that it is ready.
    if (!isPreparingElement)
        isPreparingElement = std::make_unique<Platform::Rx::ReactiveProperty<bool>>(false);
    else
        isPreparingElement->SetValue(false);
    ResetToken();
    initialized = true;
    // Comes last, so that the adapter receives a manager that already accepts shows.
    UiManagerViewAdapter::Instance().ManagerInitialized(*this);
}

void UiManager::ActivateMainSafePadding() {
    if (auto* padding = mainSafePadding.Get(*this))
        padding->SetEnabled(true);
    else
        Log::Error("UI Manager: нет компонента безопасной зоны");
}

void UiManager::OnDestroy() {
    if (tokenSource) tokenSource->Cancel();
    // Nothing is prepared any more: waiters go on.
    if (isPreparingElement) {
        // Set without raising the generation, so requests still running lower the count later;
        // SetPreparingElements stops it at 0.
        preparingElements = 0;
        isPreparingElement->SetValue(false);
    }
}

Platform::Rx::ReadOnlyReactiveProperty<bool> UiManager::IsPreparingElement() const {
    // Made on demand, so a state can subscribe before Initialize, which then keeps this same
    // property.
    if (!isPreparingElement)
        const_cast<UiManager*>(this)->isPreparingElement =
            std::make_unique<Platform::Rx::ReactiveProperty<bool>>(false);
    return isPreparingElement->ToReadOnlyReactiveProperty();
}

void UiManager::SetPreparingElements(int value) {
    // With two requests running the count is 2; the first to finish leaves 1 and the property
    // stays true, the second leaves 0 and turns it false.
    preparingElements = std::max(value, 0);
    if (isPreparingElement) isPreparingElement->SetValue(preparingElements > 0);
}

Platform::Rx::Observable<UIElement*> UiManager::OnAfterShow() {
    // Made for the first subscriber. Until then NotifyShow finds no subject and skips the event.
    if (!onAfterShow) onAfterShow = std::make_unique<Platform::Rx::Subject<UIElement*>>();
    return *onAfterShow;
}

Platform::Rx::Observable<UIElement*> UiManager::OnAfterHide() {
    if (!onAfterHide) onAfterHide = std::make_unique<Platform::Rx::Subject<UIElement*>>();
    return *onAfterHide;
}

// The first entry with the id wins, and later ones with the same id are never found. The index is
// also the slot of the cached element; it is -1 when nothing matches.
const UiElementInfo* UiManager::GetInfo(Core::UI::UiElementType type, int& index) const {
    for (std::size_t i = 0; i < elementInfos.size(); ++i)
        if (elementInfos[i].elementType == type) {
            index = static_cast<int>(i);
            return &elementInfos[i];
        }
    index = -1;
    return nullptr;
}

void UiManager::ResetToken() {
    // Cancelling before replacing matters: requests hold tokens of the old source, and after the
    // replacement nothing could reach them.
    if (tokenSource) tokenSource->Cancel();
    // The screens' sources were linked to the old token and are cancelled with it.
    screenTokens.clear();
    tokenSource = std::make_unique<Platform::Tasks::CancellationTokenSource>();
}

Platform::Tasks::CancellationToken UiManager::Token(Core::UI::UiElementType type) {
    if (!tokenSource) tokenSource = std::make_unique<Platform::Tasks::CancellationTokenSource>();
    auto& source = screenTokens[type];
    // A cancelled source stays cancelled, so the next show of this screen needs a new one. It is
    // linked one way: cancelling the manager's source stops this screen, but cancelling this one
    // leaves the others running.
    if (!source || source->IsCancellationRequested())
        source = Platform::Tasks::CancellationTokenSource::CreateLinked({tokenSource->Token()});
    return source->Token();
}

Platform::Tasks::CancellationToken UiManager::Token() const {
    return tokenSource ? tokenSource->Token() : CancellationToken();
}

UIElement* UiManager::CachedElement(int index) const {
    // Also covers the -1 of GetInfo and calls made before Initialize has sized the slots.
    if (index < 0 || static_cast<std::size_t>(index) >= elements.size()) return nullptr;
    return elements[static_cast<std::size_t>(index)].Get();
}

// --- Show requests ---------------------------------------------------------------------------

UiManager::Task<UIElement*> UiManager::ShowUiElement(Core::UI::UiElementType type, std::any obj,
                                                     TransitionMode mode, bool ignorePreparing,
                                                     CancellationToken ct) {
    if (type == Core::UI::UiElementType::Unknown) return Task<UIElement*>::FromResult(nullptr);
    if (!initialized) {
        Log::Error("UI Manager: показ " + Core::UI::ToString(type) + " до инициализации");
        return Task<UIElement*>::FromResult(nullptr);
    }
    // While another screen is being prepared a show is dropped, not queued; the caller gets null
    // and has to ask again or pass ignorePreparing.
    if (!ignorePreparing && preparingElements > 0) return Task<UIElement*>::FromResult(nullptr);
    int index = -1;
    const UiElementInfo* info = GetInfo(type, index);
    if (!info) return Task<UIElement*>::FromResult(nullptr);
    // A caller's own cancellable token is used alone, so hiding this id does not cancel that load.
    // Without one, the screen's token ties the load to HideUiElement.
    if (!ct.CanBeCanceled()) ct = Token(type);
    return Request(index, *info, std::move(obj), mode, std::move(ct));
}

UiManager::Task<UIElement*> UiManager::ShowUiElement(UiElementInfo info, std::any obj,
                                                     TransitionMode mode, bool ignorePreparing,
                                                     CancellationToken ct) {
    if (!initialized) {
        Log::Error("UI Manager: показ " + info.ToString() + " до инициализации");
        return Task<UIElement*>::FromResult(nullptr);
    }
    if (!ignorePreparing && preparingElements > 0) return Task<UIElement*>::FromResult(nullptr);
    // An entry without an id has no token of its own and takes the manager's, which
    // HideAllElements cancels but HideUiElement does not.
    if (!ct.CanBeCanceled())
        ct = info.elementType == Core::UI::UiElementType::Unknown ? Token()
                                                                  : Token(info.elementType);
    // The index -1 bypasses the cache: each call with an explicit entry creates a new element,
    // even when its id is also in elementInfos.
    return Request(-1, std::move(info), std::move(obj), mode, std::move(ct));
}

// The entry is taken by value because it is still needed after the waits, when the caller's copy
// may be gone.
UiManager::Task<UIElement*> UiManager::Request(int index, UiElementInfo info, std::any obj,
                                               TransitionMode mode, CancellationToken ct) {
    // Everything this request touches after a wait is checked again: the manager may be gone or
    // started anew.
    const Ref<UiManager> self(this);
    const std::uint64_t gen = generation;
    SetPreparingElements(preparingElements + 1);
    // Lowers the count on each way out, exceptions included. With a generation of 1 noted here and
    // 2 in the manager, Initialize has already reset the count, and lowering it would take away a
    // newer request's share.
    struct CountRelease {
        Ref<UiManager> manager;
        std::uint64_t gen;
        ~CountRelease() {
            if (UiManager* m = manager.Get(); m && m->generation == gen)
                m->SetPreparingElements(m->preparingElements - 1);
        }
    } release{self, gen};

    UIElement* element =
        index >= 0 ? co_await GetInstanceAsync(index, ct) : co_await CreateElement(info, ct);
    if (!self || !element) co_return nullptr;
    // Show runs the element's own code, which may destroy it; the reference then makes the result
    // null instead of a dangling pointer.
    Ref<UIElement> shown(element);
    try {
        // The count is still held here, so a show started from inside this call is dropped unless
        // it ignores preparing.
        element->Show(obj, mode);
    } catch (const std::exception& e) {
        // A failing screen is logged and answered with null, so the exception does not reach
        // whoever asked for the show.
        Log::Error(
            fmt::format("UI Manager: не удалось показать {}: {}", info.ToString(), e.what()));
        co_return nullptr;
    } catch (...) {
        Log::Error(fmt::format("UI Manager: не удалось показать {}", info.ToString()));
        co_return nullptr;
    }
    co_return shown.Get();
}

UiManager::Task<UIElement*> UiManager::GetInstanceAsync(int index, CancellationToken ct) {
    const Ref<UiManager> self(this);
    const std::uint64_t gen = generation;
    const auto slot = static_cast<std::size_t>(index);
    if (slot < elements.size())
        if (UIElement* cached = elements[slot].Get()) co_return cached;
    if (slot >= elementInfos.size()) co_return nullptr;
    UIElement* created = co_await CreateElement(elementInfos[slot], ct);
    // The manager is tested first, because reading generation needs it alive. After a restart the
    // slots belong to the new start and must not be filled from here.
    if (!self || gen != generation || !created) co_return nullptr;
    if (slot < elements.size()) elements[slot] = Ref<UIElement>(created);
    co_return created;
}

UiManager::Task<UIElement*> UiManager::CreateElement(UiElementInfo info, CancellationToken ct) {
    const Ref<UiManager> self(this);
    SceneObject* parent = ParentFor(info.scalerType);
    // Cancelled before loading: there is nothing to give back yet.
    if (ct.IsCancellationRequested()) co_return nullptr;
    if (!info.source) {
        Log::Error("UI Manager: у " + info.ToString() + " нет источника");
        co_return nullptr;
    }
    const std::shared_ptr<UiElementComponentSource> source = info.source;
    // The source does not get the token, so a cancel cannot stop the load itself; it only decides
    // below whether the result is kept.
    UIElement* instance = co_await source->GetComponentAsync(parent);
    Ref<UIElement> live(instance);
    if (!live) co_return nullptr;
    if (!self || ct.IsCancellationRequested()) {
        // Given back at once: nobody is waiting for it any more.
        source->Release(&instance->GetSceneObject());
        co_return nullptr;
    }
    instance->useElementHandlers = true;
    // A notifier already on the object is reused, as a second one would report each show and hide
    // twice.
    auto& notifier = Quillmoth::SceneObjectExtensions::GetOrAddComponent<UiManagerShowHideNotifier>(
        instance->GetSceneObject());
    notifier.Info = info;
    // The handler is optional. It gets the very source that made the instance, the one
    // CreateElement itself releases to.
    if (auto* release =
            instance->GetSceneObject().GetBehaviour<EventHandlers::ReleaseHideHandler>())
        release->Source = source;
    co_return instance;
}

UiManager::SceneObject* UiManager::ParentFor(Core::UI::ScalerType type) const {
    switch (type) {
        case Core::UI::ScalerType::ExpandedSafe:
            return expandedSafe.Get(*this);
        case Core::UI::ScalerType::ExpandedRaw:
            return expandedRaw.Get(*this);
        case Core::UI::ScalerType::ScaledByHeight:
            return scaledRaw.Get(*this);
    }
    // A value outside the enumeration falls back to the same parent as ExpandedSafe.
    return expandedSafe.Get(*this);
}

// --- Hides -----------------------------------------------------------------------------------

void UiManager::HideUiElement(Core::UI::UiElementType type, TransitionMode mode) {
    // Only this id's pending loads: a request for another screen made in the same frame stays.
    if (auto it = screenTokens.find(type); it != screenTokens.end()) {
        // Taken out of the map before the cancel, so that code running because of it can ask for a
        // new token for this id without meeting the old entry.
        const std::unique_ptr<Platform::Tasks::CancellationTokenSource> source =
            std::move(it->second);
        screenTokens.erase(it);
        if (source) source->Cancel();
    }
    // Works on a copy, because a hide reports to NotifyHide, which erases from activeElements.
    // Going backwards hides the most recently added first.
    const auto copy = activeElements;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it)
        if (UIElement* e = it->Get(); e && e->UiElementType() == type) e->Hide(mode);
}

void UiManager::HideAllElements() {
    // Pending loads are cancelled first, otherwise a screen still loading could appear after all
    // others were hidden.
    ResetToken();
    const auto copy = activeElements;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it)
        if (UIElement* e = it->Get()) e->Hide(TransitionMode::OpenOrClose);
}

void UiManager::HideAllHigherThan(UIElement& element) {
    // Pending loads of all screens stop here, whatever order they would have had, and also when
    // the element turns out to have no canvas.
    ResetToken();
    const auto copy = activeElements;
    auto* canvas = element.GetSceneObject().GetBehaviour<Platform::Ui::Canvas>();
    if (!canvas) {
        Log::Error("UI Manager: у " + element.GetSceneObject().Name() + " нет канваса");
        return;
    }
    const int order = canvas->RenderOrder();
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) {
        UIElement* e = it->Get();
        if (!e) continue;
        auto* own = e->GetSceneObject().GetBehaviour<Platform::Ui::Canvas>();
        // Strictly higher: with an order of 10, a screen at 11 is hidden while those at 10, the
        // given element among them, stay. Screens without a canvas stay too.
        if (own && own->RenderOrder() > order) e->Hide(TransitionMode::OpenOrClose);
    }
}

// --- The open elements -----------------------------------------------------------------------

void UiManager::Prune() {
    std::erase_if(activeElements, [](const Ref<UIElement>& r) { return !r; });
}

std::vector<UIElement*> UiManager::ActiveElements() const {
    std::vector<UIElement*> live;
    for (const auto& ref : activeElements)
        if (UIElement* e = ref.Get()) live.push_back(e);
    return live;
}

// When several elements with this id are open, the one added earliest is returned.
UIElement* UiManager::GetActiveUiElement(Core::UI::UiElementType type) const {
    for (const auto& ref : activeElements)
        if (UIElement* e = ref.Get(); e && e->UiElementType() == type) return e;
    return nullptr;
}

void UiManager::NotifyShow(UIElement& element) {
    Prune();
    const Ref<UIElement> ref(&element);
    // An element shown again while open keeps its place and is not listed twice, but the event
    // below is still sent.
    if (std::find(activeElements.begin(), activeElements.end(), ref) == activeElements.end())
        activeElements.push_back(ref);
    if (onAfterShow) onAfterShow->OnNext(&element);
}

void UiManager::NotifyHide(UIElement& element, const UiElementInfo&) {
    // Removes the element before the event goes out, so subscribers that read the open elements no
    // longer find it. Dead references go in the same pass.
    std::erase_if(activeElements,
                  [&](const Ref<UIElement>& r) { return !r || r.Get() == &element; });
    if (onAfterHide) onAfterHide->OnNext(&element);
}

// Checks the entries against all known ids and logs the result. An id with two entries is an
// error, since GetInfo would only ever find the first; ids without an entry are gathered into one
// information line.
void UiManager::WhatIsNotHere() const {
    std::map<Core::UI::UiElementType, int> counts;
    for (const auto& info : elementInfos)
        ++counts[info.elementType];
    std::vector<std::string> missing;
    for (Core::UI::UiElementType type : AllUiElementTypes()) {
        // These two values do not stand for a single screen, so they are not expected to have an
        // entry.
        if (type == Core::UI::UiElementType::Unknown || type == Core::UI::UiElementType::All)
            continue;
        auto it = counts.find(type);
        if (it != counts.end() && it->second > 1)
            Log::Error(fmt::format("UI Manager: больше одного объекта с типом {0}",
                                   Core::UI::ToString(type)));
        if (it == counts.end()) missing.push_back(Core::UI::ToString(type));
    }
    if (!missing.empty())
        Log::Info("UI Manager: отсутствуют " + fmt::format("{}", fmt::join(missing, ", ")));
    else
        Log::Info("UI Manager: все на месте.");
}

std::unique_ptr<Platform::Engine::Behaviour> UiManager::Clone() const {
    // Only the authored settings are copied. Cached and open elements, tokens and counts belong to
    // the running manager, so the copy needs its own Initialize.
    auto copy = std::make_unique<UiManager>();
    copy->elementInfos = elementInfos;
    copy->expandedSafe = expandedSafe.CloneFor(*this);
    copy->expandedRaw = expandedRaw.CloneFor(*this);
    copy->scaledRaw = scaledRaw.CloneFor(*this);
    copy->mainSafePadding = mainSafePadding.CloneFor(*this);
    return copy;
}

// --- UiManagerShowHideNotifier ---------------------------------------------------------------

void UiManagerShowHideNotifier::OnShow(UIElement& element, TransitionMode) {
    // The manager is looked up at each call, as an element can be shown or hidden when there is
    // none; the report is then skipped.
    if (UiManager* manager = UiManager::Instance()) manager->NotifyShow(element);
}

void UiManagerShowHideNotifier::OnHide(UIElement& element, TransitionMode) {
    if (UiManager* manager = UiManager::Instance()) manager->NotifyHide(element, Info);
}

std::unique_ptr<Platform::Engine::Behaviour> UiManagerShowHideNotifier::Clone() const {
    auto copy = std::make_unique<UiManagerShowHideNotifier>();
    // The copied entry still shares its source with the original.
    copy->Info = Info;
    return copy;
}

}  // namespace Core::UI
