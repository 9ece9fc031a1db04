/*
 * Feeds small JSON templates to the registered readers and compares the field named in the error
 * with the expected one. Settings that would leave a zero divisor or a reversed range are refused
 * at their own path, and sound ones next to them must be read.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "platform/assets/ContentLoader.h"
#include "platform/scene/Scene.h"
#include "presentation/PresentationContent.h"
#include "presentation/world/TemplateReaderTest.h"
#include "presentation/world/camera/CameraMovementController.h"
#include "presentation/world/camera/CameraZoomController.h"

using Platform::Engine::ContentContext;
using Platform::Engine::ContentError;
using Platform::Engine::ContentTypes;

namespace {

class CameraContentTest : public Testing::TemplateReaderTest {};

TEST_F(CameraContentTest, TheReadersRefuseWhatWouldDivideByZero) {
    struct Case {
        const char* name;
        const char* json;
        // What Fault returns: the path of the refused field, or "read" when the template is
        // accepted.
        const char* field;
    };
    // The first rotation number is the tilt: 50 is accepted, while 0 and 180 both leave the rig
    // level, and a turn of 30 about y does not change that. Without a rotation there is no field
    // to name, so the error carries an empty path, the template itself. The tilt is demanded for
    // the movement controller; a zoom controller alone is read without one.
    const Case cases[] = {
        {"tilted rig", R"({"name": "Rig", "rotation": [50, 0, 0],
            "behaviours": [{"type": "CameraMovementController"}]})",
         "read"},
        {"level rig", R"({"name": "Rig", "rotation": [0, 30, 0],
            "behaviours": [{"type": "CameraMovementController"}]})",
         "/rotation"},
        {"rig without a rotation (level)", R"({"name": "Rig",
            "behaviours": [{"type": "CameraMovementController"}]})",
         ""},
        {"level rig below",
         R"({"name": "Root", "children": [{"name": "Rig", "rotation": [180, 0, 0],
            "behaviours": [{"type": "CameraMovementController"}]}]})",
         "/children/0/rotation"},
        {"zoom speed 0", R"({"name": "Screen",
            "behaviours": [{"type": "ZoomShowHideHandler", "showZoomSpeed": 0}]})",
         "/behaviours/0/showZoomSpeed"},
        {"restore speed below 0", R"({"name": "Screen",
            "behaviours": [{"type": "RestoreZoomHideHandler", "zoomSpeed": -2}]})",
         "/behaviours/0/zoomSpeed"},
        {"equal zoom bounds", R"({"name": "Rig", "rotation": [50, 0, 0],
            "behaviours": [{"type": "CameraZoomController", "zoom": [9, 9]}]})",
         "/behaviours/0/zoom"},
        {"zoom bounds in order", R"({"name": "Rig",
            "behaviours": [{"type": "CameraZoomController", "zoom": [9, 36]}]})",
         "read"},
        {"clip planes crossed", R"({"name": "Camera",
            "behaviours": [{"type": "Camera", "nearClipPlane": 5, "farClipPlane": 5}]})",
         "/behaviours/0/farClipPlane"},
    };
    // EXPECT lets the remaining cases run after a failure, and the name tells which one failed.
    for (const Case& c : cases)
        EXPECT_EQ(Fault(c.json), c.field) << c.name;
}

}  // namespace
