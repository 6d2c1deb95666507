/*
 * Keeps source file names in a vector whose index is the file number, beside the current token.
 * One reset clears both, so numbering restarts at 0.
 */
#include <vector>

#include "source/token.h"

constinit Token token;

namespace {
struct SourceListState {
  std::vector<std::string> names;
};
constinit SourceListState source_list;
const std::string no_name;
}  // namespace

int source_list_add(const std::string& name) {
  source_list.names.push_back(name);
  return static_cast<int>(source_list.names.size()) - 1;
}

const std::string& source_file_name(int file_number) {
  if (file_number < 0 || file_number >= static_cast<int>(source_list.names.size())) return no_name;
  // The reference may dangle after the next source_list_add, since the vector can reallocate.
  return source_list.names[static_cast<std::size_t>(file_number)];
}

int source_list_count() { return static_cast<int>(source_list.names.size()); }

void reset_source_list() {
  source_list = {};
  token = {};
}
