// JSON text and the FNV-1a hash of the state, value by value.
#include "record/state_writer.h"

#include <cmath>
#include <cstdio>

namespace game {

// JSON has no spelling for infinity or NaN, hence the null. Seventeen significant digits bring any
// double back exactly: 0.1 is written as 0.10000000000000001. The longest result, a sign, 17
// digits, a point and an exponent such as e-308, takes 24 characters and fits the buffer.
std::string JsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, a byte of 0x80 or more is negative and would pass the control
        // character test below; as unsigned it goes through unchanged, so UTF-8 text stays intact.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// FNV-1a mixes in each byte before it multiplies, and the product wraps at 64 bits. The hash runs
// on from call to call, so the order of the fields counts, while names, brackets and the split
// into calls do not.
void StateWriter::HashBytes(const void* data, std::size_t size) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash_ ^= bytes[i];
        hash_ *= 1099511628211ull;
    }
}

// The text is emptied of its opening brace as well, so Text() on such a writer gives only the
// closing one.
StateWriter StateWriter::HashOnly() {
    StateWriter writer;
    writer.writesText_ = false;
    writer.text_.clear();
    return writer;
}

std::string HashToText(std::uint64_t hash) {
    char text[17];
    // Zero padding keeps leading zeros, so a hash of 255 still fills sixteen digits, ending in ff.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Puts the comma before an entry, not after it, so no trailing comma has to be taken back. Array
// entries pass null and get no key. The name is not escaped, so it must hold no quotes,
// backslashes or control characters.
void StateWriter::Name(const char* name) {
    if (!writesText_) return;
    if (!first_) text_ += ", ";
    first_ = false;
    if (name) {
        text_ += '"';
        text_ += name;
        text_ += "\": ";
    }
}

void StateWriter::Write(const char* name, double value) {
    // Name's own check would skip only the key; without this one the value would still be
    // appended.
    if (!writesText_) return;
    Name(name);
    text_ += JsonNumber(value);
}

void StateWriter::Write(const char* name, int value) {
    if (!writesText_) return;
    Name(name);
    text_ += std::to_string(value);
}

void StateWriter::Write(const char* name, unsigned value) {
    if (!writesText_) return;
    Name(name);
    text_ += std::to_string(value);
}

void StateWriter::Write(const char* name, bool value) {
    if (!writesText_) return;
    Name(name);
    text_ += value ? "true" : "false";
}

void StateWriter::Write(const char* name, const Point3D& value) {
    if (!writesText_) return;
    Name(name);
    text_ += "[" + JsonNumber(value.x) + ", " + JsonNumber(value.y) + ", " + JsonNumber(value.z) + "]";
}

void StateWriter::HashField(bool value) {
    // The size of a bool is up to the compiler, so the flag is hashed as a byte of fixed size.
    const unsigned char byte = value ? 1 : 0;
    HashValue(byte);
}

void StateWriter::HashField(const Point3D& value) {
    HashValue(value.x);
    HashValue(value.y);
    HashValue(value.z);
}

void StateWriter::RawField(const char* name, const std::string& json) {
    if (!writesText_) return;
    Name(name);
    text_ += json;
}

void StateWriter::BeginObject(const char* name) {
    if (!writesText_) return;
    Name(name);
    text_ += "{";
    // The first entry inside takes no comma.
    first_ = true;
}

void StateWriter::BeginItem() { BeginObject(nullptr); }

// One flag serves every depth: the object just closed is itself an entry of what encloses it, so
// whatever follows needs a comma, even after an empty object. Each Begin needs its End; nothing
// here checks the pairing.
void StateWriter::EndObject() {
    if (!writesText_) return;
    text_ += "}";
    first_ = false;
}

void StateWriter::BeginArray(const char* name) {
    if (!writesText_) return;
    Name(name);
    text_ += "[";
    first_ = true;
}

void StateWriter::EndArray() {
    if (!writesText_) return;
    text_ += "]";
    first_ = false;
}

} // namespace game
