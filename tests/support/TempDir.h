#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it on exit.
//
// The folder is made by mkdtemp, so its name is new on the machine: test programs of other
// builds and checkouts running at the same time never share or remove each other's files.

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace tovos::testing {

class TempDir {
  public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tovos-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            // Tests cannot run without their folder; say which one could not be made.
            throw std::filesystem::filesystem_error(
                "cannot make a test folder", pattern,
                std::error_code(errno, std::generic_category()));
        }
        m_path = pattern;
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
