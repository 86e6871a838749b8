// The options panel in a web page: the lines that mean nothing without a window of the game's own are left
// out, and every other line stays in its order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options_panel.h"

namespace game {
namespace {

std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (const MenuLine& line : OptionsPanelPicture().lines) labels.push_back(line.label);
    return labels;
}

TEST(OptionsPanelLines, ThePageLeavesOutTheDisplayAndVsyncOnly) {
    const std::vector<std::string> desktop = Labels();
    std::vector<std::string> expected;
    for (const std::string& label : desktop)
        if (label != "Display" && label != "Vsync") expected.push_back(label);
    ASSERT_EQ(expected.size() + 2, desktop.size()) << "the desktop's panel has both lines";
    LeaveOutWindowLines();
    EXPECT_EQ(Labels(), expected);
    LeaveOutWindowLines();
    EXPECT_EQ(Labels(), expected) << "leaving them out again changes nothing";
    EXPECT_EQ(Labels().back(), "Back to the game");
}

} // namespace
} // namespace game
