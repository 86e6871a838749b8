// The settings kept in a store of text (the web page's localStorage): the first visit keeps the first-run
// file, a later one reads what was kept, every change is written over a fresh read so that two games
// sharing the store keep each other's changes, and a store that refuses leaves the defaults or the store as
// it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/stored_settings.h"
#include "support/programs.h"
#include "support/text_files.h"

namespace game {
namespace {

// The browser's storage as the page sees it: one text, which it may refuse to give or to take.
struct Storage {
    std::string text;
    bool blocked = false;
    bool full = false;
    SettingsStore Store() {
        return {[this](std::string& out, std::string& error) {
                    if (blocked) error = "the browser's storage is blocked";
                    else out = text;
                    return !blocked;
                },
                [this](const std::string& in, std::string& error) {
                    if (blocked || full) error = blocked ? "the browser's storage is blocked" : "the browser's storage is full";
                    else text = in;
                    return !blocked && !full;
                }};
    }
};

TEST(StoredSettings, TheFirstVisitKeepsTheFirstRunFileAndALaterOneReadsIt) {
    Storage storage;
    const std::string file = testsupport::OwnTempPath("stored-first.ini");
    std::remove(file.c_str());
    GameSettings settings;
    std::vector<std::string> faults;
    std::string error;
    ASSERT_TRUE(LoadStoredSettings(storage.Store(), file, settings, faults, error)) << error;
    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(storage.text, SettingsFileText(DefaultSettings()));
    EXPECT_EQ(settings.volume, DefaultSettings().volume);

    // What a player kept: the reader's own values and its own fault line, naming the file.
    storage.text = "volume = 0.25\ninvert_mouse = true\nfov = wide\n";
    ASSERT_TRUE(LoadStoredSettings(storage.Store(), file, settings, faults, error)) << error;
    EXPECT_EQ(settings.volume, 0.25);
    EXPECT_TRUE(settings.invertMouse);
    EXPECT_EQ(settings.display.fieldOfView, DefaultSettings().display.fieldOfView);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].rfind(file + ":3: ", 0), 0u) << faults[0];
    EXPECT_EQ(storage.text, "volume = 0.25\ninvert_mouse = true\nfov = wide\n") << "reading changes nothing";
    std::remove(file.c_str());
}

TEST(StoredSettings, TwoGamesOnOneStoreKeepEachOthersChanges) {
    Storage storage;
    const std::string first = testsupport::OwnTempPath("stored-tab1.ini"), second = testsupport::OwnTempPath("stored-tab2.ini");
    GameSettings one, two;
    std::vector<std::string> faults;
    std::string error, note;
    ASSERT_TRUE(LoadStoredSettings(storage.Store(), first, one, faults, error)) << error;
    ASSERT_TRUE(LoadStoredSettings(storage.Store(), second, two, faults, error)) << error;
    ASSERT_TRUE(WriteStoredSettingChanges(storage.Store(), first, {{"", "volume", "0.5"}}, error, note)) << error;
    // The second game's own file is older than the store: its change goes over the store's text.
    ASSERT_TRUE(WriteStoredSettingChanges(storage.Store(), second, {{"", "sensitivity", "0.004"}}, error, note)) << error;
    GameSettings kept = DefaultSettings();
    faults.clear();
    ReadSettingsText(storage.text, "stored", kept, faults);
    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(kept.volume, 0.5);
    EXPECT_EQ(kept.sensitivity, 0.004);
    EXPECT_EQ(testsupport::ReadFile(second), storage.text);
    std::remove(first.c_str());
    std::remove(second.c_str());
}

TEST(StoredSettings, AStoreThatRefusesLeavesTheDefaultsOrTheStoreAsItWas) {
    const std::string file = testsupport::OwnTempPath("stored-refused.ini");
    GameSettings settings;
    std::vector<std::string> faults;
    std::string error, note;
    Storage blocked;
    blocked.blocked = true;
    blocked.text = "volume = 0.1\n";
    EXPECT_FALSE(LoadStoredSettings(blocked.Store(), file, settings, faults, error));
    EXPECT_EQ(error, "the browser's storage is blocked");
    EXPECT_EQ(settings.volume, DefaultSettings().volume);

    Storage full;
    ASSERT_TRUE(LoadStoredSettings(full.Store(), file, settings, faults, error)) << error;
    const std::string before = full.text;
    full.full = true;
    error.clear();
    EXPECT_FALSE(WriteStoredSettingChanges(full.Store(), file, {{"", "volume", "0.5"}}, error, note));
    EXPECT_EQ(error, "the browser's storage is full");
    EXPECT_EQ(full.text, before);
    std::remove(file.c_str());
}

} // namespace
} // namespace game
