#include "tools/headless/output_check.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace pravonel::runner {
namespace {

namespace fs = std::filesystem;

struct NamedPath {
  const char* role;  // "the trace", "the demo", ...
  std::string path;
};

// A device or a pipe (/dev/null, /dev/stdout) is never truncated and may
// take several outputs.
bool IsSpecial(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  return !error && fs::exists(status) && !fs::is_regular_file(status);
}

// Compares the files, not the names: an existing file by its identity, a file
// still to be made by where its name leads.
bool SameFile(const std::string& a, const std::string& b) {
  if (IsSpecial(a) || IsSpecial(b)) return false;
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  const fs::path left = fs::weakly_canonical(a, error);
  if (error) return false;
  const fs::path right = fs::weakly_canonical(b, error);
  return !error && left == right;
}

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
    if (!options.demoPath.empty() && SameFile(output.path, options.demoPath))
      return output.path + ": " + output.role + " would overwrite the demo it is made from";
    for (std::size_t j = 0; j < i; ++j)
      if (SameFile(output.path, outputs[j].path))
        return output.path + ": " + output.role + " and " + outputs[j].role + " are the same file";
  }
  return {};
}

}  // namespace pravonel::runner
