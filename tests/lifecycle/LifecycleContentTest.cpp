#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/assets/DataValidator.h"
#include "lifecycle/LifecycleContent.h"

namespace {

// The shipped data set read by every reader of the game built so far, as
// `paravault --validate-data` reads it.
TEST(LifecycleContent, ShippedDataIsValidWithEveryContentTypeRegistered) {
    Project::RegisterLifecycleContent();
    std::vector<std::string> errors;
    for (const auto& problem :
         Core::DataValidator(std::string(PARAVAULT_SOURCE_DIR) + "/data").Run())
        errors.push_back(problem.Text());
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
