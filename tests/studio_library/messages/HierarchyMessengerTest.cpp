/*
 * Checks how a message sent from a scene object climbs its parents until it meets an object with
 * an enabled handler for that type. Handlers append to one shared list, which the test clears
 * before each send and compares afterwards, so both the receivers and their order are checked.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "studio_library/messages/HierarchyMessenger.h"
#include "support/LogCapture.h"

using namespace Platform::Engine;
using Larkspire::Utilities::Messages::HierarchyMessenger;
using Larkspire::Utilities::Messages::IMessageHandler;

namespace {

struct CellClicked {
    int cell;
};
struct Other {};

std::vector<std::string> g_received;

struct CellHandler : Behaviour, IMessageHandler<CellClicked> {
    explicit CellHandler(std::string tag, bool fail = false) : tag(std::move(tag)), fail(fail) {}
    void OnMessage(const CellClicked& m) override {
        g_received.push_back(tag + ":" + std::to_string(m.cell));
        // The tag is recorded before the throw, so a failing handler still shows up in g_received.
        if (fail) throw std::runtime_error("handler failed");
    }
    std::string tag;
    bool fail;
};

struct OtherHandler : Behaviour, IMessageHandler<Other> {
    void OnMessage(const Other&) override { g_received.push_back("other"); }
};

}  // namespace

TEST(HierarchyMessenger, NearestHandlingObjectGetsItOnAllItsEnabledHandlers) {
    g_received.clear();
    auto& scene = SceneManager::CreateScene("UI");
    auto& screen = scene.CreateObject("ModuleScreen");
    screen.AddBehaviour<CellHandler>("screen");
    auto& list = screen.AddChild("List");
    list.AddBehaviour<OtherHandler>();  // another message type does not stop the walk
    auto& panel = list.AddChild("Panel");
    // A disabled handler does not stop the walk either: the message passes panel and list and
    // reaches screen.
    panel.AddBehaviour<CellHandler>("disabled").SetEnabled(false);

    HierarchyMessenger::SendHierarchy(panel, CellClicked{3});
    EXPECT_EQ(g_received, (std::vector<std::string>{"screen:3"}));

    g_received.clear();
    Testing::LogCapture log;
    // The throw is logged and "second" on the same object still runs, while screen, further up,
    // gets nothing.
    list.AddBehaviour<CellHandler>("first", true);
    list.AddBehaviour<CellHandler>("second");
    HierarchyMessenger::SendHierarchy(panel, CellClicked{4});
    EXPECT_EQ(g_received, (std::vector<std::string>{"first:4", "second:4"}));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"handler failed"}));

    g_received.clear();
    // The walk begins at the object passed in, so list is no longer reached.
    panel.AddBehaviour<CellHandler>("self");
    HierarchyMessenger::SendHierarchy(panel, CellClicked{5});
    EXPECT_EQ(g_received, (std::vector<std::string>{"self:5"}));
    SceneManager::Reset();
}
