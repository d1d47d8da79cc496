#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it on exit.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace tovos::testing {

class TempDir {
  public:
    TempDir() {
        static std::atomic<int> s_count{0};
        m_path = std::filesystem::temp_directory_path() /
                 ("tovos-test-" + std::to_string(::getpid()) + "-" + std::to_string(s_count++));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

}  // namespace tovos::testing
