// What the platform's own files share with each other: the last error, the message line and the checked
// bitmap loader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "files/bmp.h"

struct SDL_Surface;

namespace game {

void PlatformSetLastError(const std::string& text);

enum class BoxIcon;
// Writes a message box's line to stderr ("caption: text", the detail in brackets); true when a test's hook
// took the box, which is then not shown.
bool WriteMessageLine(const char* text, const char* caption, BoxIcon icon, const char* detail);

// Checks a bitmap held in memory against its own size and a largest side; decodes it with SDL only
// when the check passes. Null with `error` set otherwise; free the surface with SDL_FreeSurface.
SDL_Surface* LoadCheckedBmp(const std::uint8_t* bytes, std::size_t size, int maxSide, BmpHeader& header,
                            std::string& error);

} // namespace game
