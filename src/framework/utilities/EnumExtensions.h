#pragma once

#include <algorithm>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Core::Quillmoth {

// The declared values of an enumeration; C++ cannot list them, so each enumeration that is
// iterated declares them once by specialising this template:
//   template <> struct EnumDeclaredValues<MyEnum> {
//       static constexpr MyEnum values[] = {MyEnum::A, MyEnum::B};
//   };
template <typename T>
struct EnumDeclaredValues;

class EnumExtensions {
public:
    // Every declared value of T in ascending order of value. A type that is no enumeration
    // is logged as an error and answered with an empty list.
    template <typename T>
    static std::vector<T> GetEnumValues() {
        if constexpr (!std::is_enum_v<T>) {
            LogNotAnEnum(typeid(T));
            return {};
        } else {
            std::vector<T> values(std::begin(EnumDeclaredValues<T>::values),
                                  std::end(EnumDeclaredValues<T>::values));
            std::stable_sort(values.begin(), values.end(), [](T a, T b) {
                using U = std::underlying_type_t<T>;
                return static_cast<U>(a) < static_cast<U>(b);
            });
            return values;
        }
    }

    // The readable (demangled) name of a type, such as "Core::EntityId".
    static std::string TypeFullName(const std::type_info& type);

private:
    static void LogNotAnEnum(const std::type_info& type);
};

}  // namespace Core::Quillmoth
