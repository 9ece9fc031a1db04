/*
 * Turns runtime type information into a readable name, and logs that name when the enum listing is
 * asked for a type that is no enumeration.
 */
#include "framework/utilities/EnumExtensions.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/log/Log.h"

namespace Core::Quillmoth {

std::string EnumExtensions::TypeFullName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns malloc memory, hence std::free as the deleter; if it fails, the
    // mangled name is returned instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

void EnumExtensions::LogNotAnEnum(const std::type_info& type) {
    Platform::Log::Error("Это не enum " + TypeFullName(type));
}

}  // namespace Core::Quillmoth
