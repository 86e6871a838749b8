// Writes the data folder file by file, so that whoever waits for it can be told how far it has come.
#include "data_folder.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "files.h"
#include "icon.h"
#include "sounds.h"
#include "textures.h"

namespace assetgen {

namespace {

std::string TexturePath(const std::filesystem::path& folder, int slot) {
    char name[8];
    std::snprintf(name, sizeof name, "%02d.bmp", slot);
    return (folder / "textures" / name).string();
}

} // namespace

int DataFolderFiles() { return kTextureSlots + kSoundSlots + 1; }

bool WriteDataFolder(const std::string& folderName, const DataProgress& progress) {
    const std::filesystem::path folder(folderName);
    std::error_code error;
    std::filesystem::create_directories(folder / "textures", error);
    std::filesystem::create_directories(folder / "Sound", error);
    const int total = DataFolderFiles();
    int done = 0;
    const auto told = [&] {
        ++done;
        if (progress) progress(done, total);
    };
    bool ok = true;
    for (int slot = 0; slot < kTextureSlots; ++slot) {
        ok = WriteBmp(TexturePath(folder, slot), MakeTexture(slot)) && ok;
        told();
    }
    for (int slot = 0; slot < kSoundSlots; ++slot) {
        const SoundFile sound = MakeSound(slot);
        ok = WriteWav((folder / "Sound" / sound.name).string(), sound.samples, kSampleRate) && ok;
        told();
    }
    ok = WriteBmp((folder / "icon1.bmp").string(), MakeIcon()) && ok;
    told();
    return ok;
}

} // namespace assetgen
