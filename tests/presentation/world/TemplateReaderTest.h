#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "platform/assets/ContentLoader.h"
#include "platform/scene/Scene.h"
#include "presentation/PresentationContent.h"

namespace Testing {

// A test of the presentation's template readers: their types are registered, and the scenes
// end empty.
class TemplateReaderTest : public ::testing::Test {
protected:
    TemplateReaderTest() { Project::RegisterPresentationContent(); }
    ~TemplateReaderTest() override { Platform::Engine::SceneManager::Reset(); }

    // The field the reader names for a template, or "read" when it is read.
    static std::string Fault(const std::string& text) {
        using Platform::Engine::ContentContext;
        try {
            Platform::Engine::ContentTypes::MakeTemplate(nlohmann::json::parse(text),
                                                         ContentContext{"t.json", ""});
        } catch (const Platform::Engine::ContentError& e) {
            EXPECT_EQ(e.File(), "t.json");
            return e.Field();
        }
        return "read";
    }
};

}  // namespace Testing
