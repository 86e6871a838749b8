// Finding the data folder from the environment or the program's own place, and moving into it.
#include "platform/data_folder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace game {

namespace fs = std::filesystem;

std::string ProgramFile() {
    std::error_code error;
    // The error_code overload reports a failure through error instead of throwing, so an
    // unreadable link ends as "".
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? "" : self.string();
}

std::string FindDataFolder(const char* named, const std::string& programFile, const std::string& besideProgram) {
    if (named && *named) return named;
    if (programFile.empty() || besideProgram.empty()) return "";
    // The path is joined and tidied as text only: /opt/games/arena with ../share/games/arena gives
    // /opt/share/games/arena. The disk is first consulted for the textures folder below.
    const fs::path installed = (fs::path(programFile).parent_path() / besideProgram).lexically_normal();
    std::error_code error;
    if (fs::is_directory(installed / "textures", error)) return installed.string();
    return "";
}

bool EnterDataFolder(const std::string& folder, std::string& error) {
    if (folder.empty()) return true;
    // The change holds for the whole process, so relative paths mean something else from here on;
    // AbsolutePath has to run before it.
    if (chdir(folder.c_str()) != 0) {
        error = "cannot use the data folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

std::string AbsolutePath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code error;
    // If the path cannot be made absolute, the caller gets its own text back.
    const fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.string();
}

} // namespace game
