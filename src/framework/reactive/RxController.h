#pragma once

#include <cstdint>
#include <memory>
#include <typeinfo>

#include "framework/controllers/EntityController.h"
#include "framework/reactive/ObjectDisposedError.h"
#include "framework/serialization/TypeAliasCollection.h"
#include "platform/rx/Subject.h"

namespace Core {

// An entity's private message hub: one subject per alias, so a message reaches exactly the
// subscribers of that entity and alias. Disabled last of the entity's controllers.
class RxController final : public EntityController {
public:
    RxController() : typeAliasGenericNotifiers(20) {}

    TypeAlias GetTypeAlias() const override;
    std::int32_t DisablePriority() const override { return 0; }
    bool IsDisposed() const { return isDisposed; }

    // Delivered to the subject stored under the message's alias; nothing without one or after
    // disabling. A subject made for another message class is a std::bad_cast.
    template <typename T>
    void PublishGeneric(const T& message) {
        if (isDisposed) return;
        std::unique_ptr<NotifierBase>* slot =
            typeAliasGenericNotifiers.Find(message.GetTypeAlias());
        if (!slot || !*slot) return;
        Cast<T>(**slot).subject.OnNext(message);
    }

    // The subject of that alias, made when absent. After disabling an ObjectDisposedError.
    template <typename T>
    Platform::Rx::Observable<T> ReceiveGeneric(TypeAlias alias) {
        if (isDisposed) throw ObjectDisposedError("RxController");
        std::unique_ptr<NotifierBase>* slot = typeAliasGenericNotifiers.Find(alias);
        if (!slot)
            slot = &typeAliasGenericNotifiers.AddOrReplace(alias, std::make_unique<Notifier<T>>());
        return Cast<T>(**slot).subject;
    }

    // Once: drops the table; subscribers are not completed.
    void Disable() override {
        if (isDisposed) return;
        isDisposed = true;
        auto dropped = std::move(typeAliasGenericNotifiers);
        typeAliasGenericNotifiers = TypeAliasCollection<std::unique_ptr<NotifierBase>>();
    }

private:
    struct NotifierBase {
        virtual ~NotifierBase() = default;
    };
    template <typename T>
    struct Notifier final : NotifierBase {
        Platform::Rx::Subject<T> subject;
    };
    template <typename T>
    static Notifier<T>& Cast(NotifierBase& base) {
        auto* typed = dynamic_cast<Notifier<T>*>(&base);
        if (!typed) throw std::bad_cast();
        return *typed;
    }

    bool isDisposed = false;
    TypeAliasCollection<std::unique_ptr<NotifierBase>> typeAliasGenericNotifiers;
};

}  // namespace Core
