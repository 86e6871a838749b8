// The settings file changed under its lock: stale temporaries removed, the mode kept, links followed.
#include "app/settings_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "app/settings.h"
#include "record/whole_file.h"

namespace game {

namespace {

// How long a game waits for another to finish its change: a change takes milliseconds, so only a game
// stopped in the middle of one holds the lock this long.
constexpr int kLockTries = 1000;
constexpr long kLockTryNanoseconds = 10'000'000;
// A temporary file is the file's name, this and six characters of mkstemp's ("settings.ini.new.a1B2c3").
constexpr char kTemporaryMark[] = ".new";
constexpr size_t kTemporaryLetters = 6;

// The lock, held from Take to the end of this.
class SettingsLock {
public:
    SettingsLock() = default;
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;
    ~SettingsLock() {
        if (fd_ >= 0) close(fd_);
    }

    bool Take(const std::string& path, std::string& error) {
        fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK, 0644);
        struct stat info {};
        if (fd_ < 0 || fstat(fd_, &info) != 0) {
            error = "cannot lock the file: " + ErrnoReason(errno);
            return false;
        }
        if (!S_ISREG(info.st_mode)) {
            error = "cannot lock the file: " + path + " is not a regular file";
            return false;
        }
        for (int tries = 0;; ++tries) {
            if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
            if (errno != EWOULDBLOCK && errno != EINTR) {
                error = "cannot lock the file: " + ErrnoReason(errno);
                return false;
            }
            if (tries == kLockTries) {
                error = "another game holds the file's lock " + path;
                return false;
            }
            const timespec pause{0, kLockTryNanoseconds};
            nanosleep(&pause, nullptr);
        }
    }

private:
    int fd_ = -1;
};

bool IsTemporaryName(const std::string& name, const std::string& stem) {
    if (name.size() != stem.size() + 1 + kTemporaryLetters || name.compare(0, stem.size(), stem) != 0 ||
        name[stem.size()] != '.') {
        return false;
    }
    for (size_t i = stem.size() + 1; i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

// The temporary files a game left when it was killed while it wrote: with the lock held, no game is
// writing one now.
void RemoveStaleTemporaries(const std::string& file) {
    const std::filesystem::path path(file);
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    const std::string stem = path.filename().string() + kTemporaryMark;
    DIR* const dir = opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat info {};
        const std::string stale = folder + "/" + name;
        if (IsTemporaryName(name, stem) && lstat(stale.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            unlink(stale.c_str());
    }
    closedir(dir);
}

// The rename that refuses to replace a file; where the file system or the C library lacks it (the web
// page's), a link does the same.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    return link(from.c_str(), to.c_str()) == 0;
}

// The text through a temporary file of that mode, renamed into place (over the old file when there is one).
bool PlaceText(const std::string& file, const std::string& text, bool replace, unsigned mode,
               std::string& error) {
    std::string temporary;
    if (!WriteTemporaryBeside(file + kTemporaryMark, text, temporary, error, mode)) {
        error = "cannot write the file: " + error;
        return false;
    }
    const bool placed = replace ? std::rename(temporary.c_str(), file.c_str()) == 0
                                : RenameWithoutReplacing(temporary, file);
    if (!placed) error = "cannot write the file: " + ErrnoReason(errno);
    // Gone after a rename; still there after a link, or when nothing was placed.
    if (access(temporary.c_str(), F_OK) == 0) unlink(temporary.c_str());
    return placed;
}

// The file as it is now, under the lock: false with the reason when it cannot be changed.
bool ReadForChange(const std::string& file, const struct stat& info, std::string& text, std::string& error,
                   std::string& note) {
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return false;
    }
    if ((info.st_mode & S_IWUSR) == 0 || access(file.c_str(), W_OK) != 0) {
        error = "the file is read-only";
        return false;
    }
    if (!ReadWholeSettingsFile(file, text, error)) return false;
    if (info.st_nlink > 1) {
        note = file + " has " + std::to_string(info.st_nlink - 1) +
               " more names (hard links): the change is saved under this one only, the others keep the file as "
               "it was";
    }
    return true;
}

} // namespace

std::string SettingsLockPath(const std::string& file) { return file + ".lock"; }

bool ChangeSettingsFile(const std::string& path, const SettingsTextChange& change, std::string& error,
                        std::string& note) {
    const std::string file = ThroughLinks(path);
    std::error_code code;
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, code);
    if (code) {
        error = "cannot make its folder: " + code.message();
        return false;
    }
    SettingsLock lock;
    if (!lock.Take(SettingsLockPath(file), error)) return false;
    RemoveStaleTemporaries(file);
    struct stat info {};
    const bool exists = stat(file.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) {
        error = "cannot read the file: " + ErrnoReason(errno);
        return false;
    }
    std::string old, text;
    if (exists && !ReadForChange(file, info, old, error, note)) return false;
    if (!change(exists ? &old : nullptr, text, error)) return false;
    if (text.size() > static_cast<size_t>(kMaxSettingsBytes)) {
        error = "the file would grow past " + std::to_string(kMaxSettingsBytes / 1024) + " KiB";
        return false;
    }
    return PlaceText(file, text, exists, exists ? info.st_mode & 07777 : 0644, error);
}

} // namespace game
