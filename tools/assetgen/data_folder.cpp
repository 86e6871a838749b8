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

// Gives the folder's files one run of indices, textures first, then sounds, then the icon, and
// writes the file an index stands for. WriteDataFile makes the subfolder it needs on each call, so
// files can be written in any order. WriteDataFolder goes through all the indices and reports
// after each.
std::string TexturePath(const std::filesystem::path& folder, int slot) {
    char name[8];
    std::snprintf(name, sizeof name, "%02d.bmp", slot);
    return (folder / "textures" / name).string();
}

} // namespace

int DataFolderFiles() { return kTextureSlots + kSoundSlots + 1; }

bool WriteDataFile(const std::string& folderName, int index) {
    const std::filesystem::path folder(folderName);
    // Given to create_directories so that a failure does not throw.
    std::error_code error;
    if (index < 0 || index >= DataFolderFiles()) return false;
    if (index < kTextureSlots) {
        std::filesystem::create_directories(folder / "textures", error);
        return WriteBmp(TexturePath(folder, index), MakeTexture(index));
    }
    if (index < kTextureSlots + kSoundSlots) {
        std::filesystem::create_directories(folder / "Sound", error);
        // Sound numbers start again at 0 after the textures.
        const SoundFile sound = MakeSound(index - kTextureSlots);
        return WriteWav((folder / "Sound" / sound.name).string(), sound.samples, kSampleRate);
    }
    std::filesystem::create_directories(folder, error);
    return WriteBmp((folder / "icon1.bmp").string(), MakeIcon());
}

bool WriteDataFolder(const std::string& folder, const DataProgress& progress) {
    const int total = DataFolderFiles();
    bool ok = true;
    for (int index = 0; index < total; ++index) {
        // The write stands before ok, so one failed file does not keep the rest from being
        // written.
        ok = WriteDataFile(folder, index) && ok;
        if (progress) progress(index + 1, total);
    }
    return ok;
}

} // namespace assetgen
