// Finding the data folder from the environment or the program's own place, and moving into it.
#include "platform/data_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace game {

namespace {

namespace fs = std::filesystem;

// The running program's own file, read from the kernel rather than argv[0] (which a shell may leave
// relative or bare).
fs::path ProgramFile() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self;
}

} // namespace

std::string FindDataFolder(const char* variable, const char* shareName) {
    if (const char* named = std::getenv(variable); named && *named) return named;
    const fs::path program = ProgramFile();
    if (program.empty()) return "";
    const fs::path share = program.parent_path().parent_path() / "share" / shareName;
    std::error_code error;
    if (fs::is_directory(share / "textures", error)) return share.string();
    return "";
}

bool EnterDataFolder(const std::string& folder, std::string& error) {
    if (folder.empty()) return true;
    if (chdir(folder.c_str()) != 0) {
        error = "cannot use the data folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

std::string AbsolutePath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.string();
}

} // namespace game
