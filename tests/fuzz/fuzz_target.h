// The entry points every fuzz target defines; libFuzzer calls them, and so does the replay program
// that runs the corpus and the kept crash inputs as ordinary tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// A broken promise of the code under test: report it and stop, so that the fuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void Check(bool holds, const char* what) {
    if (!holds) Fail(what);
}

// A new empty file under /tmp named from the stem, where each input is written for the game to read as a file.
inline std::string MakeInputFile(const std::string& stem) {
    std::string name = "/tmp/" + stem + "-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) Fail("a temporary file for the input");
    close(fd);
    return name;
}

// The fuzzer's input as the whole content of the file.
inline void WriteInputFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) Fail("the input file can be written");
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written) Fail("the input file is written whole");
}

} // namespace fuzz
