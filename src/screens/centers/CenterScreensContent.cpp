/*
 * Describes the center screens and their panels to the content system. A type's Fields() builds a
 * table that pairs content keys with members and readers; RegisterCenterScreensContent registers
 * those types by name, and Clone goes through the same table to copy an object. A new member that
 * content should fill therefore needs an entry in its class's table. OfflineTimePanel,
 * RadioButtonsGroup and PriceButton are linked to from these tables but not registered here.
 */
#include "screens/centers/CenterScreensContent.h"

#include "platform/assets/FieldTable.h"
#include "screens/centers/CellInfoScreen.h"
#include "screens/centers/RecoveryChamberScreen.h"
#include "screens/centers/RelocationScreen.h"
#include "screens/lifecycle/WelcomeBackScreen.h"

namespace Project {

namespace F = Platform::Engine::Readers;
using Platform::Engine::FieldTable;
using Platform::Engine::SceneObject;
using Platform::Ui::Button;
using Platform::Ui::Image;
using Platform::Ui::Text;

const FieldTable<LocationInfoPanel>& LocationInfoPanel::Fields() {
    using T = LocationInfoPanel;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; C++ runs this initialisation once even if several threads arrive together. The key
    // strings are separate from the member names: a member can be renamed freely, while a changed
    // key no longer matches content written with the old one.
    static const auto table =
        FieldTable<T>()
            .Field("mysticsAmount", &T::mysticsAmount, F::LinkTo<Text>())
            .Field("currencyAmount", &T::currencyAmount, F::LinkTo<Text>())
            .Field("name", &T::name, F::LinkTo<Text>())
            .Field("icon", &T::icon, F::LinkTo<Image>())
            .Field("progress", &T::progress, F::LinkTo<SceneObject>())
            .Field("unlockedIconProgress", &T::unlockedIconProgress, F::LinkTo<Image>())
            .Field("attentionIcon", &T::attentionIcon, F::LinkTo<Image>());
    return table;
}

std::unique_ptr<Platform::Engine::Behaviour> LocationInfoPanel::Clone() const {
    auto copy = Fields().Clone(*this);
    // The table lists only this class's own members, so CopyElementFields adds those of the UI
    // element base. The cast is needed because the table hands the clone back as a Behaviour.
    CopyElementFields(static_cast<LocationInfoPanel&>(*copy));
    return copy;
}

const FieldTable<RelocationScreen>& RelocationScreen::Fields() {
    using T = RelocationScreen;
    // center1 and center2 both link to a LocationInfoPanel, so the panel's own fields are
    // described once, in its table, and serve both places.
    static const auto table =
        FieldTable<T>()
            .Field("centerHeader", &T::centerHeader, F::LinkTo<Image>())
            .Field("centerName", &T::centerName, F::LinkTo<Text>())
            .Field("offlinePanel", &T::offlinePanel, F::LinkTo<OfflineTimePanel>())
            .Field("sameLocationInfo", &T::sameLocationInfo, F::LinkTo<SceneObject>())
            .Field("requirementsInfo", &T::requirementsInfo, F::LinkTo<SceneObject>())
            .Field("lockedEffect", &T::lockedEffect, F::LinkTo<SceneObject>())
            .Field("travelInfo", &T::travelInfo, F::LinkTo<SceneObject>())
            .Field("researchRequirementButton", &T::researchRequirementButton, F::LinkTo<Button>())
            .Field("travelButton", &T::travelButton, F::LinkTo<Button>())
            .Field("radioButtonsGroup", &T::radioButtonsGroup,
                   F::LinkTo<Core::UI::RadioButtonsGroup>())
            .Field("center1", &T::center1, F::LinkTo<LocationInfoPanel>())
            .Field("center2", &T::center2, F::LinkTo<LocationInfoPanel>());
    return table;
}

std::unique_ptr<Platform::Engine::Behaviour> RelocationScreen::Clone() const {
    auto copy = Fields().Clone(*this);
    CopyElementFields(static_cast<RelocationScreen&>(*copy));
    return copy;
}

const FieldTable<ZoomCameraBehaviour>& ZoomCameraBehaviour::Fields() {
    using T = ZoomCameraBehaviour;
    // The three numbers share the limits 0 and 1000, and the class defaults 10, 6 and 10 lie
    // inside them. zoomToRestore and zoomed have no entry, as they belong to a zoom in progress.
    static const auto table =
        FieldTable<T>()
            .Field("showZoomSpeed", &T::showZoomSpeed, F::Number<float>(0, 1000))
            .Field("targetZoom", &T::targetZoom, F::Number<float>(0, 1000))
            .Field("hideZoomSpeed", &T::hideZoomSpeed, F::Number<float>(0, 1000));
    return table;
}

std::unique_ptr<Platform::Engine::Behaviour> ZoomCameraBehaviour::Clone() const {
    // No CopyElementFields here: this class derives directly from Behaviour and not from a UI
    // element.
    return Fields().Clone(*this);
}

const FieldTable<CellInfoScreen>& CellInfoScreen::Fields() {
    using T = CellInfoScreen;
    // Only the links are listed. The shown cell, the last drawn paraenergy, the subscriptions and
    // the listening flag are run-time state that ShowSelf and Awake set up, so content has no key
    // for them.
    static const auto table =
        FieldTable<T>()
            .Field("headerText", &T::headerText, F::LinkTo<Text>())
            .Field("occupantName", &T::occupantName, F::LinkTo<Text>())
            .Field("health", &T::health, F::LinkTo<Text>())
            .Field("paraenergy", &T::paraenergy, F::LinkTo<Text>())
            .Field("speedUpButton", &T::speedUpButton, F::LinkTo<Core::UI::PriceButton>())
            .Field("cellButton", &T::cellButton, F::LinkTo<Button>())
            .Field("previousButton", &T::previousButton, F::LinkTo<Button>())
            .Field("nextButton", &T::nextButton, F::LinkTo<Button>())
            .Field("zoom", &T::zoom, F::LinkTo<ZoomCameraBehaviour>());
    return table;
}

std::unique_ptr<Platform::Engine::Behaviour> CellInfoScreen::Clone() const {
    auto copy = Fields().Clone(*this);
    CopyElementFields(static_cast<CellInfoScreen&>(*copy));
    return copy;
}

const FieldTable<PatientPanel>& PatientPanel::Fields() {
    using T = PatientPanel;
    static const auto table =
        FieldTable<T>()
            .Field("mysticName", &T::mysticName, F::LinkTo<Text>())
            .Field("cardRecoveryPanel", &T::cardRecoveryPanel, F::LinkTo<SceneObject>())
            .Field("body", &T::body, F::LinkTo<Text>());
    return table;
}

std::unique_ptr<Platform::Engine::Behaviour> PatientPanel::Clone() const {
    auto copy = Fields().Clone(*this);
    CopyElementFields(static_cast<PatientPanel&>(*copy));
    return copy;
}

const FieldTable<RecoveryChamberScreen>& RecoveryChamberScreen::Fields() {
    using T = RecoveryChamberScreen;
    // patient links to a PatientPanel component with a table of its own, while noPatient is a
    // plain scene object without fields to fill from here.
    static const auto table = FieldTable<T>()
                                  .Field("headerText", &T::headerText, F::LinkTo<Text>())
                                  .Field("patient", &T::patient, F::LinkTo<PatientPanel>())
                                  .Field("noPatient", &T::noPatient, F::LinkTo<SceneObject>());
    return table;
}

std::unique_ptr<Platform::Engine::Behaviour> RecoveryChamberScreen::Clone() const {
    auto copy = Fields().Clone(*this);
    CopyElementFields(static_cast<RecoveryChamberScreen&>(*copy));
    return copy;
}

// The template argument selects the class and the string is the name it is registered under. A
// further screen or panel described by a table here needs its own line in this list as well, since
// defining Fields() alone registers nothing.
void RegisterCenterScreensContent() {
    Platform::Engine::RegisterBehaviourFields<PatientPanel>("PatientPanel");
    Platform::Engine::RegisterBehaviourFields<RecoveryChamberScreen>("RecoveryChamberScreen");
    Platform::Engine::RegisterBehaviourFields<ZoomCameraBehaviour>("ZoomCameraBehaviour");
    Platform::Engine::RegisterBehaviourFields<CellInfoScreen>("CellInfoScreen");
    Platform::Engine::RegisterBehaviourFields<LocationInfoPanel>("LocationInfoPanel");
    Platform::Engine::RegisterBehaviourFields<RelocationScreen>("RelocationScreen");
}

}  // namespace Project
