// What the page's program needs of the page beyond the platform seam (platform.h): the browser's storage,
// its downloads, and whether the page holds the pointer. The web build's alone.
#pragma once

#include <string>

namespace game {

// The browser's localStorage item of that key: true with its text (empty when there is none), false with
// `error` saying why when the storage is blocked.
bool PlatformLoadStoredText(const char* key, std::string& text, std::string& error);
// Stores the text under that key; false with `error` when the storage is blocked or full.
bool PlatformStoreText(const char* key, const std::string& text, std::string& error);
// The browser's download of those bytes as a file of that name and type.
void PlatformOfferDownload(const std::string& fileName, const char* mimeType, const std::string& bytes);
// Whether the page holds the pointer (the pointer lock) now.
bool PlatformPointerHeld();
// Calls `frame` at each of the browser's animation frames with the time in seconds on the page's steady
// clock, until it returns false.
void PlatformRunAnimationFrames(bool (*frame)(double nowSeconds));
// The page's steady clock in seconds, the one the animation frames are timed by.
double PlatformSecondsNow();

} // namespace game

// The page's own calls into the game, from its JavaScript.
extern "C" {
// A key's label from the player's keyboard layout (navigator.keyboard.getLayoutMap), by the browser's code of
// its place ("KeyW" -> "z"): PlatformKeyLabel answers from these, else with the US names.
void arena_set_key_label(const char* code, const char* label);
}
