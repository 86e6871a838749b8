// Text files and state documents as the tests read them.
#pragma once

#include <string>

namespace testsupport {

// The whole text of a file ("" when it cannot be read).
std::string ReadFile(const std::string& path);
// Writes the text as the whole file; false when it cannot be written.
bool WriteTextFile(const std::string& path, const std::string& text);

// A state document without its figures, the only part that differs between runs of the same game.
std::string WithoutFigures(const std::string& json);

} // namespace testsupport
