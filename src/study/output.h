#pragma once
/// Files veldran-study writes: its own outputs only.

#include <string>

namespace veldran::study {

/// Refuses, by throwing StudyError, a path whose file name is one of
/// veldran's own files (PPROPS, LAMINATE, PLOADS, answer.txt).
void check_output_path(const std::string& option, const std::string& path);

/// Writes `content` to `path` as a whole; a file that cannot be written
/// throws StudyError naming it.
void write_output(const std::string& path, const std::string& content);

} // namespace veldran::study
