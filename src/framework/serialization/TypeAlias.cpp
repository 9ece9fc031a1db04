/*
 * Expands the alias table into switch cases, so both lookups follow the table; two members sharing
 * a value would not compile.
 */
#include "framework/serialization/TypeAlias.h"

#include <stdexcept>

namespace Core {

const char* TypeAliasName(TypeAlias alias) {
    switch (alias) {
#define PARAVAULT_TYPE_ALIAS(name, value) \
    case TypeAlias::name:                 \
        return #name;
#include "framework/serialization/TypeAliasTable.inc"
#undef PARAVAULT_TYPE_ALIAS
    }
    // The enum can hold any 16-bit value, so unlisted ones arrive here.
    throw std::out_of_range("alias");
}

bool IsDefinedTypeAlias(TypeAlias alias) {
    switch (alias) {
#define PARAVAULT_TYPE_ALIAS(name, value) case TypeAlias::name:
#include "framework/serialization/TypeAliasTable.inc"
#undef PARAVAULT_TYPE_ALIAS
        return true;
    }
    return false;
}

}  // namespace Core
