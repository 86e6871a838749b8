// Fuzz target: the settings file, read through a real file as the game reads it, with the promises the
// game relies on: every value in its range, every fault one line naming the file.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/settings.h"
#include "fuzz_target.h"

namespace {

// One file serves the whole process: its path is made once at start, and each input overwrites it
// and is read back over fresh defaults and an empty fault list. The checks then go from the read's
// answer to the shape of the faults, the ranges and last the bindings, so they hold for malformed
// and oversized input as well.
std::string path;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    path = fuzz::MakeInputFile("settings-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteInputFile(path, data, size);
    game::GameSettings settings = game::DefaultSettings();
    std::vector<std::string> faults;
    const bool read = game::ReadSettingsFile(path, settings, faults);
    // Only size may refuse a file: one of exactly kMaxSettingsBytes must be read and one byte more
    // refused, while bad content shows up as faults.
    fuzz::Check(read == (size <= static_cast<std::size_t>(game::kMaxSettingsBytes)), "read unless oversized");
    // Starts at one because the last line may lack a newline: "a\nb" has one newline but two
    // lines.
    std::size_t lines = 1;
    for (std::size_t i = 0; i < size; ++i)
        lines += data[i] == '\n' ? 1 : 0;
    fuzz::Check(faults.size() <= lines, "at most one fault a line");
    for (const std::string& fault : faults) {
        fuzz::Check(fault.rfind(path + ":", 0) == 0, "a fault names the file");
        fuzz::Check(fault.size() < path.size() + 200, "a fault quotes only a little of the line");
        fuzz::Check(fault.find('\n') == std::string::npos, "a fault is one line");
    }
    const game::DisplaySettings& display = settings.display;
    fuzz::Check(display.windowWidth >= game::kMinWindowSide && display.windowWidth <= game::kMaxWindowSide &&
                    display.windowHeight >= game::kMinWindowSide &&
                    display.windowHeight <= game::kMaxWindowSide,
                "the window's size in range");
    // The comparisons state what must hold, so a NaN fails them too.
    fuzz::Check(display.renderScale >= 0.25 && display.renderScale <= 1, "the render scale in range");
    fuzz::Check(settings.sensitivity > 0 && settings.sensitivity <= game::kMaxMouseSensitivity,
                "the mouse scale in range");
    fuzz::Check(settings.volume >= 0 && settings.volume <= 1, "the volume in range");
    fuzz::Check(!settings.screenshots.empty() || std::getenv("HOME") == nullptr, "a screenshots folder");
    for (int a = 0; a < game::kControlCount; ++a) {
        // Starting after a compares each pair of controls once and lets one control hold the same
        // input twice.
        for (int b = a + 1; b < game::kControlCount; ++b) {
            for (const game::BoundInput& input : settings.bindings.inputs[a]) {
                const game::ControlInputs& other = settings.bindings.inputs[b];
                fuzz::Check(input.empty() || (input != other[0] && input != other[1]), "no input works two controls");
            }
        }
    }
    return 0;
}
