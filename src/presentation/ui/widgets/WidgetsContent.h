#pragma once

namespace Core::UI {

// Registers the JSON forms of the widgets: the currency group and tab lock contracts, the
// transition, on/off, price, gem-price, ads, purchase, child, hide-and-show, hide, show and
// radio buttons, the radio group, the tab scroll and its bounds detector, the progress bars,
// the timer text, the tween elements, the two containers and the technical overlay.
void RegisterWidgetsContent();

}  // namespace Core::UI
