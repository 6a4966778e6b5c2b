/*
 * Gathers the files a run is going to write and compares each with the demo and with the outputs
 * listed before it. The first clash found is returned as the message, and later ones are not
 * looked for.
 */
#include "tools/headless/output_check.h"

#include <vector>

#include "app/replay/replay_link.h"
#include "services/file_kind.h"

namespace pravonel::runner {
namespace {

struct NamedPath {
  const char* role;  // "the trace", "the demo", ...
  std::string path;
};

std::vector<NamedPath> Outputs(const Options& options) {
  std::vector<NamedPath> outputs;
  // "-" is standard output, not a file of that name.
  if (!options.tracePath.empty() && options.tracePath != "-")
    outputs.push_back({"the trace", options.tracePath});
  if (!options.recordPath.empty()) outputs.push_back({"the recorded demo", options.recordPath});
  if (!options.autoplayLog.empty()) outputs.push_back({"the autoplay log", options.autoplayLog});
  return outputs;
}

}  // namespace

std::string CheckOutputs(const Options& options) {
  const std::vector<NamedPath> outputs = Outputs(options);
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const NamedPath& output = outputs[i];
    // A demo given as a link is carried by the text itself, so there is no file to overwrite.
    if (!options.demoPath.empty() && !IsLinkSource(options.demoPath) &&
        IsSameFile(output.path, options.demoPath))
      return output.path + ": " + output.role + " would overwrite the demo it is made from";
    // With j below i, three outputs are compared as 1-0, 2-0 and 2-1, and none with itself.
    for (std::size_t j = 0; j < i; ++j)
      if (IsSameFile(output.path, outputs[j].path))
        return output.path + ": " + output.role + " and " + outputs[j].role + " are the same file";
  }
  return {};
}

}  // namespace pravonel::runner
