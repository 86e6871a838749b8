// The options panel and the watching mark as the player sees them: text in the game's own font over the
// picture, in window pixels. What the lines say is the program's; where they go is laid out here.
#pragma once

#include <string>
#include <vector>

namespace game {

// One line of the panel: a name, and one value (a setting) or two (a control's keys), or none (a heading,
// an action).
struct MenuLine {
    std::string label;
    std::vector<std::string> values;
    bool heading = false;    // a heading between groups: never selected
    bool adjustable = false; // a value stepped down and up: drawn between < and >
};

struct MenuPicture {
    std::string title;
    std::vector<MenuLine> lines;
    int selected = -1;      // the line chosen
    int selectedValue = 0;  // which of its values (a control's first or second key)
    bool waiting = false;   // the chosen value waits for a key or button to bind
    std::string footer;     // what the keys do, or what went wrong
};

// Where the panel's parts are in a drawable of the given size.
struct MenuLayout {
    int scale = 1;          // font pixels to window pixels
    int left = 0, top = 0, width = 0, height = 0; // the panel's box
    int linesTop = 0;       // the first line shown
    int lineHeight = 0;
    int shownLines = 0;     // how many lines fit
    int firstShown = 0;     // the first line shown, so that the chosen one is on screen
    int valueLeft = 0;      // where the values begin
    int valueWidth = 0;     // one value's width when a line has two
};
MenuLayout LayOutMenu(int viewWidth, int viewHeight, const MenuPicture& picture);

// What a point of the drawable falls on: a line (or -1), and on it the value (0 or 1; -1 for the name),
// or the step down (-2) or up (-3) of an adjustable line.
constexpr int kMenuPartName = -1, kMenuPartDown = -2, kMenuPartUp = -3;
struct MenuSpot {
    int line = -1;
    int part = kMenuPartName;
};
MenuSpot MenuSpotAt(const MenuLayout& layout, const MenuPicture& picture, int x, int y);

// Draws the panel over the frame, in window pixels (call after the frame, before the swap).
void DrawMenu(const MenuPicture& picture);
// A small mark in the top-right corner ("REPLAY 1234/5000").
void DrawCornerMark(const std::string& text);

} // namespace game
