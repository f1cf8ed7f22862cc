// $HOSTPATH: the host directory that the current directory of the current
// drive stands for, so that a closing screen can tell the person where the
// files went on the computer itself (the drives are host directories of
// the person's choosing). Substituted after the twelve script variables.
#pragma once

#include <functional>
#include <string>
#include <string_view>

inline constexpr std::string_view host_path_variable = "$HOSTPATH";

// Reads the host directory of the current directory; empty when there is
// none (the current drive not mounted).
using HostDirectoryReader = std::function<std::string()>;

// The host directory as the screen shows it: a leading `home` directory
// written "~", characters outside code page 437 (and bytes that are not
// UTF-8) as '?', and a path longer than `room` cut at its front to "..."
// and the last characters.
std::string host_path_for_screen(std::string_view host_path, std::string_view home,
                                 std::size_t room);

// Replaces every "$HOSTPATH" in text, reading the directory once, the text
// kept to 80 characters. A text without the name is untouched, and the
// reader is not called.
void substitute_host_path(std::string& text, const HostDirectoryReader& read_host_dir);
