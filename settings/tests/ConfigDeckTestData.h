#pragma once
// ConfigDeck's files for page tests: the layouts, language file, skins and
// language list that the demo's program folder holds for it, and scratch files
// that a test writes itself.

#include "pagehost/testing/PageChecks.h"
#include "pagehost/testing/PageFixture.h"
#include "platform/Types.h"

#include <string>
#include <vector>

namespace configdecktest {

// Linux paths of ConfigDeck's files in the demo's program folder; without the
// system page's layout when systemLayout is false (the page then builds its
// rows in code).
std::vector<std::string> DataFiles(bool systemLayout = true);

// Writes a file of that name and content into a fresh folder of the test
// program's own and returns its path.
std::string WriteDataFile(const std::string& name, const std::string& bytes);

// A block as a service script payload ("hex 01 02 ...").
std::string HexPayload(const std::vector<BYTE>& block);
using hvr::pagetest::CallsOf;
using hvr::pagetest::Enabled;
using hvr::pagetest::Shown;

} // namespace configdecktest
