#pragma once
/// The one kind of failure veldran-study reports: bad input, a refused file,
/// an option out of range.  main() prints its message on one line and exits
/// with status 2.

#include <stdexcept>
#include <string>

namespace veldran::study {

inline constexpr int FAILURE_STATUS = 2;

class StudyError : public std::runtime_error {
  public:
    explicit StudyError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace veldran::study
