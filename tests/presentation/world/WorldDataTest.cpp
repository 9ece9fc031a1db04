/*
 * Runs the data validator over two fixture folders and compares its whole problem list, as text,
 * with the expected one: nothing for the good folder, exactly two problems for the broken one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/assets/DataValidator.h"
#include "presentation/PresentationContent.h"

namespace {

std::vector<std::string> Errors(const std::string& folder) {
    // Repeated on each call, so twice within the test below; the registration has to bear being
    // run again.
    Project::RegisterPresentationContent();
    std::vector<std::string> errors;
    for (const auto& problem : Core::DataValidator(folder).Run())
        errors.push_back(problem.Text());
    return errors;
}

}  // namespace

TEST(WorldDataTest, TheValidatorReadsWalkableGeometryAndRefusesEmptyRectAreas) {
    // The shipped data holds the blueprints of every subsystem: the executable's own validator
    // run checks it (paravault.validate_shipped_data).
    EXPECT_EQ(Errors(std::string(PARAVAULT_FIXTURES_DIR) + "/world"), std::vector<std::string>{});
    // Comparing whole vectors fixes the order as well: the template's problem comes before the
    // scene's, and a third problem would fail the test.
    EXPECT_EQ(Errors(std::string(PARAVAULT_FIXTURES_DIR) + "/world-broken"),
              (std::vector<std::string>{
                  "templates/EmptyYard.json: /children/0/behaviours/0/rects: rect areas need at "
                  "least one rectangle",
                  "scenes/NoFloor.json: /: walkable geometry needs at least one box or polygon"}));
}
