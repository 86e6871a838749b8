// The settings kept as text in a store that is not a file (a web page's localStorage): the same text as
// the settings file, read and changed by the file's own reader and writer on a copy in a file of its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/settings_edit.h"

namespace game {

struct SettingsStore {
    // The store's text: true with it (empty when the store has none yet), false with the reason when the
    // store cannot be read.
    std::function<bool(std::string& text, std::string& error)> load;
    // Keeps the text whole; false with the reason when the store refuses it (blocked, full).
    std::function<bool(const std::string& text, std::string& error)> save;
};

// The store's text into the file, which then holds exactly that (no file when the store has none); false
// with the reason on a fault.
bool CopyStoreToFile(const SettingsStore& store, const std::string& file, std::string& error);
// The file's text into the store; false with the reason on a fault.
bool CopyFileToStore(const std::string& file, const SettingsStore& store, std::string& error);

// The settings the game starts with: the store's text read as the settings file is (each fault one line
// "FILE:LINE: what" naming `file`), or on the first visit the defaults, whose first-run text the store then
// keeps. False when the store cannot be used: the defaults then, with the reason in `error` (changes will
// not be kept).
bool LoadStoredSettings(const SettingsStore& store, const std::string& file, GameSettings& settings,
                        std::vector<std::string>& faults, std::string& error);

// A change written over a fresh read of the store, so that what another game (another tab) kept meanwhile
// stays: the store's text into the file, the file's own writer's change, and the file's text back into the
// store. False with the reason on a fault, and then the store is as it was.
bool WriteStoredSettingChanges(const SettingsStore& store, const std::string& file,
                               const std::vector<SettingChange>& changes, std::string& error, std::string& note);

} // namespace game
