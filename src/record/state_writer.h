// Writing the game's state as JSON while hashing the exact bytes of every value (64-bit FNV-1a).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "math/point3d.h"

namespace game {

// A state hash as the sixteen hex digits the state shows.
std::string HashToText(std::uint64_t hash);

class StateWriter {
public:
    StateWriter() = default;
    // A writer that only hashes: the same hash, without the cost of the text.
    static StateWriter HashOnly();

    // Named fields of the current object: written and hashed.
    template <typename T> void Field(const char* name, const T& value) {
        Write(name, value);
        HashField(value);
    }
    // Named fields written and not hashed: records whose hash goes its own way (see state_fields.h), and
    // dumps, whose hash nobody reads.
    void Write(const char* name, double value);
    void Write(const char* name, int value);
    void Write(const char* name, unsigned value);
    void Write(const char* name, bool value);
    void Write(const char* name, const Point3D& value);
    // Values hashed and not written, each the way its field is hashed: a number by its bytes, a flag as
    // one byte 0 or 1, a point coordinate by coordinate (never the padding between them).
    void HashField(double value) { HashValue(value); }
    void HashField(int value) { HashValue(value); }
    void HashField(unsigned value) { HashValue(value); }
    void HashField(std::int8_t value) { HashValue(value); }
    void HashField(bool value);
    void HashField(const Point3D& value);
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
    std::string HashText() const { return HashToText(hash_); }
    // The text so far, closed.
    std::string Text() const { return text_ + "}"; }

private:
    void Name(const char* name);

    std::string text_ = "{";
    bool first_ = true;
    bool writesText_ = true;
    std::uint64_t hash_ = 14695981039346656037ull;
};

// A double as JSON with round-trip precision; null when it is not finite.
std::string JsonNumber(double value);
// A text as a JSON string: quotes and backslashes escaped, control characters as \u00XX.
std::string JsonString(const std::string& text);

} // namespace game
