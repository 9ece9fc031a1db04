/*
 * Holds the one installed laboratory staffing as a plain pointer, null until set; whoever installs
 * it keeps ownership.
 */
#include "facility/contracts/AgentWorkContracts.h"

namespace Project {

namespace {

ILaboratoryStaffing*& Staffing() {
    static ILaboratoryStaffing* current = nullptr;
    return current;
}

}  // namespace

ILaboratoryStaffing* ILaboratoryStaffing::Current() {
    return Staffing();
}

void ILaboratoryStaffing::SetCurrent(ILaboratoryStaffing* staffing) {
    Staffing() = staffing;
}

}  // namespace Project
