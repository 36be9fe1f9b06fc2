#pragma once

#include "platform/classic/ResultCodes.h"

#include <filesystem>
#include <string_view>

namespace platform {

// Creates `folder` (and its parents) and makes sure it is a real folder,
// not a symbolic link, owned by this user and closed to everyone else (0700).
// The folder is opened without following a link and checked on the opened
// descriptor. A link, something else than a folder or another user's folder
// is refused (permErr); a folder of ours that others may enter is closed.
OSErr EnsurePrivateFolder(const std::filesystem::path& folder);

// The same for a folder in a place other users share (the runtime folder
// falls back to /tmp): a folder of ours that others may enter is refused
// too, as they may have left anything in it. A refusal is logged once per
// folder, in one line that says why.
OSErr EnsurePrivateSharedFolder(const std::filesystem::path& folder);

// $XDG_RUNTIME_DIR/orvello, else /tmp/orvello-<uid>: push-scan requests,
// "process info" and the sockets between copies.
std::filesystem::path RuntimeFolder();
// The runtime folder of a process whose XDG_RUNTIME_DIR is `xdgRuntimeDir` (empty: unset).
std::filesystem::path RuntimeFolderFrom(std::string_view xdgRuntimeDir);
// $XDG_CACHE_HOME/orvello/work (default ~/.cache): the program's work folder.
std::filesystem::path WorkFolder();
// $XDG_CONFIG_HOME/orvello (default ~/.config): preferences and history.
std::filesystem::path ConfigFolder();

// Removes `root` and everything below it without following symbolic links;
// refuses (paramErr) unless `root` is a real folder strictly inside `within`.
OSErr RemoveTree(const std::filesystem::path& root, const std::filesystem::path& within);

} // namespace platform
