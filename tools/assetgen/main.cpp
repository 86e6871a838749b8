// assetgen: writes the game's data folder (textures, sounds, window icon), the desktop's icons and the
// contact sheet.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data_folder.h"
#include "files.h"
#include "icon.h"
#include "sheet.h"
#include "textures.h"

namespace {

using namespace assetgen;

std::vector<Image> AllTextures() {
    std::vector<Image> textures;
    for (int slot = 0; slot < kTextureSlots; ++slot) textures.push_back(MakeTexture(slot));
    return textures;
}

bool WriteSheet(const std::string& path, const std::vector<Image>& textures) {
    const Image sheet = MakeContactSheet(textures);
    // The comparison is case-sensitive, so "a.BMP" is written as PNG. The size test keeps the
    // unsigned subtraction from wrapping on short names, and a bare ".bmp" also becomes a PNG.
    const bool bmp = path.size() > 4 && path.compare(path.size() - 4, 4, ".bmp") == 0;
    return bmp ? WriteBmp(path, sheet) : WritePng(path, sheet);
}

// The whole text into the file; false when any of it could not be written.
bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    // The flush pushes buffered text out while its result can still be returned; an error met
    // first in the stream's destructor would go unnoticed.
    return static_cast<bool>(file << text) && static_cast<bool>(file.flush());
}

// The desktop's icons: SIZE.png for each of the theme's sizes, and icon.svg.
bool WriteDesktopIcons(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A folder that already exists sets no error here.
    bool ok = !error;
    // The write stands before `&& ok`, so one failed size does not keep the later ones from being
    // tried; the failure still reaches the result.
    for (const int size : kDesktopIconSizes)
        ok = WritePng((folder / (std::to_string(size) + ".png")).string(), MakeIconPicture(size)) && ok;
    return WriteText(folder / "icon.svg", MakeIconSvg()) && ok;
}

int Usage() {
    std::fprintf(stderr, "usage: assetgen [DATA_FOLDER] [--sheet FILE.png|FILE.bmp] [--icons FOLDER]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string folder, sheet, icons;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sheet") == 0 || std::strcmp(argv[i], "--icons") == 0) {
            // Only the two option names get here, so the first letter after the dashes tells them
            // apart.
            std::string& file = argv[i][2] == 's' ? sheet : icons;
            // The step onto the option's value happens inside the test; reaching argc means the
            // option came last with no value.
            if (++i == argc) return Usage();
            file = argv[i];
        } else if (folder.empty() && argv[i][0] != '-') {
            folder = argv[i];
        } else {
            return Usage();
        }
    }
    if (folder.empty() && sheet.empty() && icons.empty()) return Usage();
    if (!folder.empty() && !WriteDataFolder(folder)) {
        std::fprintf(stderr, "assetgen: cannot write the data folder %s\n", folder.c_str());
        return 1;
    }
    // The textures are painted only when a sheet was asked for, because && stops at the empty
    // name.
    if (!sheet.empty() && !WriteSheet(sheet, AllTextures())) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", sheet.c_str());
        return 1;
    }
    if (!icons.empty() && !WriteDesktopIcons(icons)) {
        std::fprintf(stderr, "assetgen: cannot write the icons into %s\n", icons.c_str());
        return 1;
    }
    return 0;
}
