#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "framework/scene_objects/SingletonBehaviour.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Link.h"
#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Task.h"
#include "platform/ui/SafeAreaPadding.h"
#include "presentation/ui/manager/UiElementInfo.h"

namespace Core::UI {

// The screen registry: opens screens by id from its list of entries (the first entry of an id
// wins), loading each template once under one of three canvas parents and keeping the instance;
// keeps the list of open elements (oldest first) and publishes what was shown and hidden. While
// a show request loads or shows a screen the manager counts as preparing, and other requests
// that do not insist are turned away meanwhile. A hide by id cancels the loads still pending for
// that id only, so hiding one screen never drops another one's request; hiding every element
// cancels every pending load.
//
// A request ends in one of three ways, each releasing the preparing count: the shown element,
// null (no such entry, turned away, cancelled, or a show that threw, which is logged with the
// screen id), or the loader's failure.
class UiManager : public Quillmoth::SingletonBehaviour<UiManager> {
public:
    using SceneObject = Platform::Engine::SceneObject;
    template <typename T>
    using Task = Platform::Tasks::Task<T>;
    using CancellationToken = Platform::Tasks::CancellationToken;

    std::vector<UiElementInfo> elementInfos;
    Platform::Engine::Link<SceneObject> expandedSafe;
    Platform::Engine::Link<SceneObject> expandedRaw;
    Platform::Engine::Link<SceneObject> scaledRaw;
    Platform::Engine::Link<Platform::Ui::SafeAreaPadding> mainSafePadding;

    ~UiManager() override;

    // Once, at start-up, before anything else: an empty slot per entry, no open elements,
    // nothing preparing, a fresh token. Calling it again drops the cached instances (loads still
    // pending are cancelled) and tells the waiters that nothing is being prepared.
    void Initialize();
    bool IsInitialized() const { return initialized; }
    void ActivateMainSafePadding();

    Task<UIElement*> ShowUiElement(Core::UI::UiElementType type, std::any obj = {},
                                   TransitionMode mode = TransitionMode::OpenOrClose,
                                   bool ignorePreparing = false, CancellationToken ct = {});
    // A screen whose entry is held elsewhere: a new instance every time.
    Task<UIElement*> ShowUiElement(UiElementInfo info, std::any obj = {},
                                   TransitionMode mode = TransitionMode::OpenOrClose,
                                   bool ignorePreparing = false, CancellationToken ct = {});

    // Cancels the pending loads of the id, then hides its open elements newest first.
    void HideUiElement(Core::UI::UiElementType type, TransitionMode mode);
    // Cancels every pending load, then hides every open element newest first.
    void HideAllElements();
    // Every open element whose own canvas draws after the canvas on the given element's object
    // (every pending load is cancelled first).
    void HideAllHigherThan(UIElement& element);

    // The oldest open element of the id or class, else null.
    UIElement* GetActiveUiElement(Core::UI::UiElementType type) const;
    template <typename T>
    T* GetActiveUiElement() const {
        for (const auto& ref : activeElements)
            if (auto* t = dynamic_cast<T*>(ref.Get())) return t;
        return nullptr;
    }
    bool IsShowing(Core::UI::UiElementType type) const {
        return GetActiveUiElement(type) != nullptr;
    }
    template <typename T>
    bool IsShowing() const {
        return GetActiveUiElement<T>() != nullptr;
    }
    // The open elements, oldest first (destroyed ones left out).
    std::vector<UIElement*> ActiveElements() const;

    Platform::Rx::ReadOnlyReactiveProperty<bool> IsPreparingElement() const;
    int PreparingElements() const { return preparingElements; }
    Platform::Rx::Observable<UIElement*> OnAfterShow();
    Platform::Rx::Observable<UIElement*> OnAfterHide();

    // The first entry of the id and its index; null and -1 when there is none.
    const UiElementInfo* GetInfo(Core::UI::UiElementType type, int& index) const;
    // Cancels every pending load and starts a new manager-wide token.
    void ResetToken();
    // The manager-wide token (cancelled by ResetToken and the hides of every element).
    CancellationToken Token() const;
    // The token a request for the id runs under when its caller gives none: cancelled by a hide
    // of that id and with the manager-wide token.
    CancellationToken Token(Core::UI::UiElementType type);

    void NotifyShow(UIElement& element);
    void NotifyHide(UIElement& element, const UiElementInfo& info);

    // Logs the ids with more than one entry (errors) and those with none.
    void WhatIsNotHere() const;

    // The cached instance of an entry (tests, diagnostics).
    UIElement* CachedElement(int index) const;

protected:
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Task<UIElement*> Request(int index, UiElementInfo info, std::any obj, TransitionMode mode,
                             CancellationToken ct);
    Task<UIElement*> GetInstanceAsync(int index, CancellationToken ct);
    Task<UIElement*> CreateElement(UiElementInfo info, CancellationToken ct);
    SceneObject* ParentFor(Core::UI::ScalerType type) const;
    void SetPreparingElements(int value);
    void Prune();

    std::vector<Platform::Engine::Ref<UIElement>> elements;
    std::vector<Platform::Engine::Ref<UIElement>> activeElements;
    std::unique_ptr<Platform::Rx::ReactiveProperty<bool>> isPreparingElement;
    int preparingElements = 0;
    std::unique_ptr<Platform::Rx::Subject<UIElement*>> onAfterHide;
    std::unique_ptr<Platform::Rx::Subject<UIElement*>> onAfterShow;
    std::unique_ptr<Platform::Tasks::CancellationTokenSource> tokenSource;
    // One per id with a pending request, each linked to `tokenSource`.
    std::map<Core::UI::UiElementType, std::unique_ptr<Platform::Tasks::CancellationTokenSource>>
        screenTokens;
    bool initialized = false;
    // Requests of an earlier Initialize leave the count and the cache alone.
    std::uint64_t generation = 0;
};

// Keeps the manager's list of open elements and its two streams up to date; the manager adds
// it to every instance it makes. Accepts every mode.
class UiManagerShowHideNotifier : public Platform::Engine::Behaviour,
                                  public IElementShowHandler,
                                  public IElementHideHandler {
public:
    UiElementInfo Info;

    bool CanHandleShow(TransitionMode) override { return true; }
    void OnShow(UIElement& element, TransitionMode mode) override;
    bool CanHandleHide(TransitionMode) override { return true; }
    void OnHide(UIElement& element, TransitionMode mode) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Core::UI
