// Files the game writes for others to read (the state, the dump): whole, or not at all.
#pragma once

#include <string>

namespace game {

// Writes the text to a temporary file beside the path and renames it into place, so a failure (a full
// disk) leaves any earlier file as it was, never an empty or half one. Something at the path that is not
// a regular file (a terminal, /dev/null) is written straight. A symbolic link is written through: the file
// it leads to is replaced, the link stays. False with the reason set on a fault.
bool WriteFileWhole(const std::string& path, const std::string& text, std::string& error);

// Writes the text into a new file beside the path ("PATH.XXXXXX", of that mode: readable by all unless
// told), flushed to the disk, ready to be renamed into place; its name in `temporary`. False with the
// reason set, and nothing left behind, on a fault.
bool WriteTemporaryBeside(const std::string& path, const std::string& text, std::string& temporary,
                          std::string& error, unsigned mode = 0644);

// Where a symbolic link at the path leads (however many links deep), so that a file is written through it
// and the link stays; the path itself when it is no link. A link to a file not there yet gives the path
// the link names.
std::string ThroughLinks(const std::string& path);

// A file the game writes when it ends, held from its start: the path is checked then (it can be opened for
// writing), and no other game can claim it while this one holds it. A file made only for the claim is
// removed again at the end unless it was written.
class FileClaim {
public:
    FileClaim() = default;
    FileClaim(const FileClaim&) = delete;
    FileClaim& operator=(const FileClaim&) = delete;
    ~FileClaim();
    // False with error "cannot write the NAME PATH: reason" or "the NAME PATH is being written by another
    // game".
    bool Claim(const std::string& path, const std::string& name, std::string& error);
    // The file was written: it stays.
    void Written() { made_ = false; }

private:
    int fd_ = -1;
    std::string path_;
    bool made_ = false;
};

// Every byte to the open file, or false with errno set (a write that takes nothing counts as a full disk).
bool WriteAll(int fd, const std::string& bytes);
// The system's reason for an errno, as the middle of a sentence ("no space left on device").
std::string ErrnoReason(int error);

} // namespace game
