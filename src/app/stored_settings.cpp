// The store's text goes through a file because the reader, the writer and their bounds work on files.
#include "app/stored_settings.h"

#include <cerrno>
#include <cstdio>

#include "record/whole_file.h"

namespace game {

bool CopyStoreToFile(const SettingsStore& store, const std::string& file, std::string& error) {
    std::string text;
    if (!store.load(text, error)) return false;
    if (text.empty()) {
        if (std::remove(file.c_str()) != 0 && errno != ENOENT) {
            error = "cannot remove " + file + ": " + ErrnoReason(errno);
            return false;
        }
        return true;
    }
    return WriteFileWhole(file, text, error);
}

bool CopyFileToStore(const std::string& file, const SettingsStore& store, std::string& error) {
    std::string text;
    return ReadWholeSettingsFile(file, text, error) && store.save(text, error);
}

bool LoadStoredSettings(const SettingsStore& store, const std::string& file, GameSettings& settings,
                        std::vector<std::string>& faults, std::string& error) {
    settings = DefaultSettings();
    std::string text;
    if (!store.load(text, error)) return false;
    if (text.empty()) {
        // The first visit: the first-run file, kept in the store as the desktop keeps it on the disk. The copy
        // is this game's alone, so it is written whole, with no rename that a memory file system may lack.
        return WriteFileWhole(file, SettingsFileText(settings), error) && CopyFileToStore(file, store, error);
    }
    if (!WriteFileWhole(file, text, error)) return false;
    ReadSettingsFile(file, settings, faults);
    return true;
}

bool WriteStoredSettingChanges(const SettingsStore& store, const std::string& file,
                               const std::vector<SettingChange>& changes, std::string& error, std::string& note) {
    return CopyStoreToFile(store, file, error) && WriteSettingChanges(file, changes, error, note) &&
           CopyFileToStore(file, store, error);
}

} // namespace game
