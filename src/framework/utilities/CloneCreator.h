#pragma once

#include <memory>

#include "framework/serialization/BinarySerializerRuntime.h"

namespace Core::Quillmoth {

class CloneCreator {
public:
    // A deep copy of the object and what it owns, written through a private buffer in the
    // clone context and read back. An object that cannot be serialised raises the serializer's
    // error; the buffer is released either way.
    template <typename T>
    static std::unique_ptr<T> DeepClonesObject(const T& object) {
        return BinarySerializerRuntime::CreateBinaryClone(object);
    }
};

}  // namespace Core::Quillmoth
