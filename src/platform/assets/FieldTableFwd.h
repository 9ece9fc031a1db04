#pragma once

namespace Platform::Engine {

// The field list of a data-driven type (platform/assets/FieldTable.h); a type's header declares
// `static const FieldTable<Type>& Fields();` with this alone.
template <typename T>
class FieldTable;

}  // namespace Platform::Engine
