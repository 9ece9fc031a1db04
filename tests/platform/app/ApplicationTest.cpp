/*
 * Checks that focus, pause and quit reach their subscribers once per real change, and that opening
 * a link adds it to a list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/Application.h"

using Platform::Application;

TEST(Application, FocusPauseAndQuitAreReportedOncePerChange) {
    std::vector<bool> focus, pause;
    int quits = 0;
    auto a = Application::FocusChanged().Subscribe([&](bool f) { focus.push_back(f); });
    auto b = Application::PauseChanged().Subscribe([&](bool p) { pause.push_back(p); });
    auto c = Application::Quitting().Subscribe([&](Platform::Rx::Unit) { ++quits; });
    Application::SetFocus(false);
    // Repeats the current value, so nothing is reported: the list holds false, true and not false,
    // false, true.
    Application::SetFocus(false);
    Application::SetPaused(true);
    Application::SetPaused(false);
    Application::SetFocus(true);
    Application::Quit();
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(pause, (std::vector<bool>{true, false}));
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(Application::IsFocused());
}

TEST(Application, OpeningALinkOnlyRecordsIt) {
    Application::OpenURL("https://example.invalid/store");
    // Stops the test here if the list is empty, because back() on an empty container is undefined.
    ASSERT_FALSE(Application::OpenedURLs().empty());
    EXPECT_EQ(Application::OpenedURLs().back(), "https://example.invalid/store");
}
