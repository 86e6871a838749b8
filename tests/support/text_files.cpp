// Text files and state documents as the tests read them.
#include "support/text_files.h"

#include <fstream>
#include <sstream>

namespace testsupport {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing flushes the buffer, so a write that fails only at that point still counts in the
    // result.
    out.close();
    return !out.fail();
}

std::string WithoutFigures(const std::string& json) {
    const size_t figures = json.find(", \"figures\": ");
    // Everything from the key on is dropped, closing brace included, so the result serves for
    // comparing, not parsing.
    return figures == std::string::npos ? json : json.substr(0, figures);
}

} // namespace testsupport
