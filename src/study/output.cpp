#include "study/output.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "study/error.h"

namespace veldran::study {

void check_output_path(const std::string& option, const std::string& path) {
    if (path.empty()) throw StudyError(option + ": empty file name");
    const std::size_t slash = path.rfind('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    for (const char* own : {"PPROPS", "LAMINATE", "PLOADS", "answer.txt"})
        if (base == own) throw StudyError(option + ": " + path + " is one of veldran's own files");
    if (base.empty() || base == "." || base == "..")
        throw StudyError(option + ": " + path + " is a folder");
}

void write_output(const std::string& path, const std::string& content) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) throw StudyError(path + ": cannot be written (" + std::strerror(errno) + ")");
    f.write(content.data(), static_cast<std::streamsize>(content.size()));
    f.close();
    if (!f) throw StudyError(path + ": cannot be written");
}

} // namespace veldran::study
