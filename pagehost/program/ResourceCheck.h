#pragma once
// ResourceCheck: reads every layout ("*.xml"), host language file ("*.lng" in
// the host's "N=text" form; those in INI form with "[section]" lines are the
// pages' own files and are left to them) and skin ("*.qskin") of the program
// folder as the host would, before any page is shown, so that a file that
// cannot be read, is empty or is malformed stops a start instead of leaving
// an empty or partial screen.

#include <string>
#include <vector>

namespace hvr::hostprog {

class ResourceCheck {
public:
    // False with one line per fault, "PATH:LINE: reason" (PATH a Linux path,
    // LINE 0 for the file as a whole).
    static bool Run(const std::u16string& programFolder, std::vector<std::string>& faults);
};

} // namespace hvr::hostprog
