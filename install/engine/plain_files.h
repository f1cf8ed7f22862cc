// The files a COPY or DELETE pattern stands for.
#pragma once

#include <functional>
#include <string>

// Searches for `spec` (a DOS path whose last component holds a wildcard)
// with every attribute and calls `found` with the name of each plain file
// among the entries, in the order DOS returns them: directories, system and
// hidden entries are left out. Nothing is called when the search finds
// nothing or its directory cannot be searched.
void for_each_plain_file(const std::string& spec,
                         const std::function<void(const std::string& name)>& found);
