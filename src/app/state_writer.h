// Writing the game's state as JSON while hashing the exact bytes of every value (64-bit FNV-1a).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "math/point3d.h"

namespace game {

class StateWriter {
public:
    // Named fields of the current object: written and hashed.
    void Field(const char* name, double value);
    void Field(const char* name, int value);
    void Field(const char* name, unsigned value);
    void Field(const char* name, bool value);
    void Field(const char* name, const Point3D& value);
    // A field written as it stands (JSON text) and not hashed: the figures that vary between runs.
    void RawField(const char* name, const std::string& json);
    void BeginObject(const char* name);
    void EndObject();
    void BeginArray(const char* name);
    void EndArray();
    // An anonymous object inside an array.
    void BeginItem();
    void EndItem() { EndObject(); }

    // Hashes bytes that are not written (every record of a list, as it lies in memory).
    void HashBytes(const void* data, std::size_t size);
    template <typename T> void HashValue(const T& value) { HashBytes(&value, sizeof value); }

    std::uint64_t Hash() const { return hash_; }
    std::string HashText() const;
    // The text so far, closed.
    std::string Text() const { return text_ + "}"; }

private:
    void Name(const char* name);

    std::string text_ = "{";
    bool first_ = true;
    std::uint64_t hash_ = 14695981039346656037ull;
};

// A double as JSON with round-trip precision; null when it is not finite.
std::string JsonNumber(double value);

} // namespace game
