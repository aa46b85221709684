#include "support/test_files.h"

#include <atomic>
#include <random>

namespace zrk71::testing {

TempDir::TempDir() {
  // A random number per test program keeps programs running at once apart.
  static const unsigned program = std::random_device{}();
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("zrk71-test-" + std::to_string(program) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace zrk71::testing
