// Screenshots: F12 writes the window's picture as a PNG into the player's folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// Where F12 writes; empty writes nothing, and the first F12 says why in one line: whyNone, the program's
// reason ("HOME is not set; give --screenshots DIR").
void SetScreenshotFolder(const std::string& folder, const std::string& whyNone = "");

// F12. A running game takes the picture of its next frame just before that frame is shown, so nothing is
// drawn twice: the program asks once the tick after the press has run, and shows that tick's own picture
// next. A paused game draws nothing more: its picture is the frame it paused on, kept when it was drawn
// (the front buffer cannot be read back reliably once shown).
void OnScreenshotKey(bool paused);
// Just before each swap: reads the picture asked for from the back buffer, once for however many presses
// asked for it, and hands each to the screenshots' own thread to be written; keeps the frame a pause shows
// (paused: the game has just paused, this frame stays on screen).
void ScreenshotBeforeSwap(bool paused);
// F12 presses whose picture no frame has taken yet.
int ScreenshotsAsked();
// Gives those presses up, each said in one line: the game ends before a frame could take their picture.
void DropAskedScreenshots();
// Returns once every screenshot taken so far is written (or has failed): before the game ends.
void FinishScreenshots();
// What became of a screenshot: its path on stdout, or its fault on stderr.
void ReportScreenshot(bool saved, const std::string& path, const std::string& error);

// The file name of a screenshot taken at that local time, to the millisecond.
std::string ScreenshotName(int year, int month, int day, int hour, int minute, int second, int millisecond);

// A picture read back from OpenGL: RGB, rows bottom first.
struct ViewPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};
ViewPicture ReadViewPicture();
// Writes the picture as a new PNG named by the time now in the folder (made when needed).
bool SavePicture(const ViewPicture& picture, const std::string& folder, std::string& path,
                 std::string& error);

// Writes RGB pixels, rows bottom first as OpenGL reads them, as a PNG at a path that must not exist yet;
// a name that does exist gets "-2", "-3", ... before ".png". Sets path to the name used.
bool WritePngFile(std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                  std::string& error);

} // namespace game
