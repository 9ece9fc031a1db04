#pragma once

#include <stdexcept>
#include <string>

namespace Core {

// Raised for every malformed stream or unserialisable object. Readers of saves and of the
// application state catch it and turn it into their project error codes.
class SerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The stream ended inside a value.
class EndOfStreamError : public SerializationError {
public:
    EndOfStreamError() : SerializationError("Unable to read beyond the end of the stream.") {}
};

// A record of another class than the one asked for.
class InvalidCastError : public SerializationError {
public:
    using SerializationError::SerializationError;
};

}  // namespace Core
