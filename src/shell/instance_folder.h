#pragma once

#include <filesystem>

// The temporary folder of one running program: below the user's runtime folder (or a folder
// of the user's own in the system's temporary folder), one per process, so that deleting it
// at the end never touches another user's or another instance's files.
namespace veltocam::shell {

// The folder for the process: <runtime>/VELTOCAM-<pid>/ with runtime = $XDG_RUNTIME_DIR when
// it is a folder of this user, else <temp>/veltocam-<uid> (created with mode 0700; refused
// when it is a symbolic link or belongs to another user, then the process gets no folder and
// the result is empty). The folder itself is not created.
std::filesystem::path InstanzOrdner();

// The base of the instance folders: $XDG_RUNTIME_DIR when it is a folder of this user, else
// <temp>/veltocam-<uid> (created with mode 0700); empty when neither can be had safely.
std::filesystem::path LaufzeitOrdner();

// Same rule for an explicit base folder and process id (for tests).
std::filesystem::path InstanzOrdnerIn(const std::filesystem::path& basis, long prozess);

// Deletes the folder with everything below it. Symbolic links inside are removed, never
// followed; a folder that is itself a symbolic link, or that is not below the instance
// folder, is left alone. True when nothing is left.
bool InstanzOrdnerLoeschen(const std::filesystem::path& ordner, const std::filesystem::path& instanz);

} // namespace veltocam::shell
