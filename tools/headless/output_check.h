// Outputs that would destroy what the run reads or writes: an output that is
// the demo itself (by any name: "./a.dem", a symbolic or a hard link), or two
// outputs that are one file. Checked before anything is opened.
#pragma once

#include <string>

#include "tools/headless/options.h"

namespace pravonel::runner {

// "" when every output is its own file, else one line naming the file.
std::string CheckOutputs(const Options& options);

}  // namespace pravonel::runner
