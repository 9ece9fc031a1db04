#pragma once

#include <memory>

#include "platform/input/PointerEvents.h"
#include "platform/rx/Subject.h"
#include "platform/scene/SceneObject.h"

namespace Platform::Input {

// Turns the pointer clicks on its object into a stream; completes when its object is destroyed.
class ObservablePointerClickTrigger : public Engine::Behaviour, public IPointerClickHandler {
public:
    Rx::Observable<PointerEventData> OnPointerClickAsObservable();
    void OnPointerClick(const PointerEventData& eventData) override;

protected:
    void OnDestroy() override;
    std::unique_ptr<Engine::Behaviour> Clone() const override;

private:
    std::unique_ptr<Rx::Subject<PointerEventData>> onPointerClick;
};

}  // namespace Platform::Input
