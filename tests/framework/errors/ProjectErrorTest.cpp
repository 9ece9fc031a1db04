/*
 * Pins the numeric codes and names of the project's errors and the text an error puts into a
 * report. A table pairs enumerators with their expected integer and name, then the two factories
 * are checked down to the report line. Errors are plain values here, so the tests share no state.
 */
#include "framework/errors/ProjectError.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Project::ProjectError;
using Project::ProjectErrors;

TEST(ProjectErrorTest, CodesKeepTheirValuesAndNames) {
    // The integer is held apart from the enumerator, so renumbering the enumeration fails here
    // even though the code still compiles.
    struct Case {
        ProjectErrors code;
        int value;
        const char* name;
    };
    const Case cases[] = {
        {ProjectErrors::Unknown, 0, "Unknown"},
        {ProjectErrors::NoConnection, 20, "NoConnection"},
        {ProjectErrors::ServerTimeFetchingFailed, 21, "ServerTimeFetchingFailed"},
        {ProjectErrors::Saves, 100, "Saves"},
        {ProjectErrors::NoSaveAtPath, 101, "NoSaveAtPath"},
        {ProjectErrors::IncompatibleSave, 102, "IncompatibleSave"},
        {ProjectErrors::SaveDeserializationException, 103, "SaveDeserializationException"},
        {ProjectErrors::BackupSaveFail, 104, "BackupSaveFail"},
        {ProjectErrors::CloudSaveFail, 105, "CloudSaveFail"},
        {ProjectErrors::Logic, 200, "Logic"},
        {ProjectErrors::NoEntityWithType, 201, "NoEntityWithType"},
        {ProjectErrors::Relocation, 202, "Relocation"},
        {ProjectErrors::Versions, 300, "Versions"},
        {ProjectErrors::ObsoleteVersion, 301, "ObsoleteVersion"},
        {ProjectErrors::InEditorOnly, 550, "InEditorOnly"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.code), c.value) << c.name;
        // The expected name is written out again as text, so renaming an enumerator alone does not
        // carry the reported name along with it.
        EXPECT_EQ(Project::ProjectErrorsName(c.code), c.name);
    }
    // A value outside the enumeration still shows up in a report.
    EXPECT_EQ(Project::ProjectErrorsName(static_cast<ProjectErrors>(777)), "777");
}

TEST(ProjectErrorTest, FactoriesAndReportText) {
    // Exception pointers compare equal only when they refer to the same exception object, so the
    // later check proves the cause was passed through, not rebuilt from its text.
    auto inner = std::make_exception_ptr(std::runtime_error("disk"));
    auto error = ProjectError::Create(ProjectErrors::NoSaveAtPath, "Нет сейва в /a", inner);
    EXPECT_EQ(error.code, ProjectErrors::NoSaveAtPath);
    EXPECT_EQ(error.message, "Нет сейва в /a");
    EXPECT_EQ(error.innerException, inner);
    EXPECT_EQ(error.ReportText(), "NoSaveAtPath Нет сейва в /a");

    auto plain = ProjectError::Message("oops");
    // The short factory takes only text: the code falls back to Unknown and no cause is attached.
    EXPECT_EQ(plain.code, ProjectErrors::Unknown);
    EXPECT_EQ(plain.innerException, nullptr);
    EXPECT_EQ(plain.ReportText(), "Unknown oops");

    // Empty messages keep the separating space, as the crash report text is "{0} {1}".
    EXPECT_EQ(ProjectError::Create(ProjectErrors::NoConnection, "").ReportText(), "NoConnection ");
}

}  // namespace
