/*
 * Derives the bracketed names of analytics handlers and their configs from runtime type
 * information; typeid on the polymorphic object yields the most derived class, so a subclass gets
 * its own name without overriding ToString.
 */
#include "lifecycle/analytics/AnalyticsEventHandlerBase.h"

#include <typeindex>

#include "framework/serialization/TypeUtilities.h"

namespace Project {

std::string AnalyticsClassName(const std::type_info& type) {
    std::string name = Core::TypeUtilities::TypeName(std::type_index(type));
    // Each search resumes at the dot just written, so one pass replaces every separator.
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at))
        name.replace(at, 2, ".");
    return name;
}

std::string AnalyticsEventHandlerBase::ToString() const {
    return "[" + AnalyticsClassName(typeid(*this)) + "]";
}

std::string AnalyticsEventHandlerBaseConfig::ToString() const {
    return "[" + AnalyticsClassName(typeid(*this)) + "]";
}

}  // namespace Project
