/*
 * Reads and writes whole text files and checks folders, returning an error that begins with the
 * path. Reading tests the kind and size of the path before opening it; writing fills a temporary
 * file and renames it over the target only once it is complete.
 */
#include "tools/sim/TextFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace tovos::sim {

namespace fs = std::filesystem;

Result<std::string> readTextFile(const fs::path& path, std::string_view what) {
    const std::string name = path.string() + ": ";
    const std::string kind(what);
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        return Error{name + "cannot read the " + kind + " file: there is no such file"};
    }
    if (fs::is_directory(status)) {
        return Error{name + "is a folder, not a " + kind + " file"};
    }
    // Refused before opening, because reading a pipe or device could block or never end.
    if (!fs::is_regular_file(status)) {
        return Error{name + "is not a plain file (a device, pipe or socket), so it cannot be a " +
                     kind + " file"};
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    // Exactly 4194304 bytes still pass. If the size cannot be found, the open below decides.
    if (!ec && size > kMaxTextFileBytes) {
        return Error{name + "is " + std::to_string(size) + " bytes; a " + kind +
                     " file is at most 4 MB"};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Error{name + "cannot read the " + kind + " file"};
    }
    std::ostringstream text;
    // An empty file sets only the failure flag of text, and str() still returns an empty string.
    text << in.rdbuf();
    return text.str();
}

Status writeTextFile(const fs::path& path, std::string_view text) {
    fs::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the last bytes, so the one test after it covers a failed open, write or
        // flush.
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return Error{path.string() + ": cannot write the file"};
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return Error{path.string() + ": cannot write the file (" + ec.message() + ")"};
    }
    return {};
}

Status checkFolder(const fs::path& path, std::string_view what) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) {
        return {};
    }
    const std::string kind(what);
    if (!fs::exists(status)) {
        return Error{path.string() + ": no such " + kind + " folder"};
    }
    return Error{path.string() + ": is a file, not the " + kind + " folder"};
}

}  // namespace tovos::sim
