#include "study/problem.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <memory>

#include "driver/text/diagnostics.h"
#include "driver/text/files.h"
#include "input/data_files.h"
#include "solutions/solve.h"
#include "stiffness/chain.h"
#include "study/error.h"

namespace veldran::study {

namespace {

std::string why(text::Diag d) {
    switch (d) {
    case text::Diag::Permission:
        return "permission denied";
    case text::Diag::EndOfFile:
        return "ends before all its values were read";
    case text::Diag::Syntax:
        return "holds a value that cannot be read";
    case text::Diag::OpenFailure:
        return "cannot be opened";
    default:
        return "cannot be read";
    }
}

/// The file opened as veldran opens it, but never created; a missing file, a
/// folder or anything but a plain file is refused by name first.
std::unique_ptr<text::Source> open_data_file(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) throw StudyError(path + ": no such file");
    if (S_ISDIR(st.st_mode)) throw StudyError(path + ": is a folder, not a data file");
    if (!S_ISREG(st.st_mode)) throw StudyError(path + ": not a regular file");
    text::OpenedFile opened =
        text::try_open_for_reading(path, text::DATA_UNIT, text::Missing::Refuse);
    if (!opened.source) throw StudyError(path + ": " + why(opened.refusal));
    return std::move(opened.source);
}

[[noreturn]] void refuse(const std::string& path, const std::string& what) {
    throw StudyError(path + ": " + what);
}

/// Whether the reader accepted the file; what would end veldran's run is an
/// error here.
bool accepted(const std::string& path, input::FileRead r) {
    if (r.outcome == input::FileRead::Fatal) refuse(path, why(r.diag));
    return r.outcome == input::FileRead::Accepted;
}

} // namespace

std::string data_path(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir == ".") return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

float parse_dimension(std::string_view option, const std::string& text) {
    float v = 0.0f;
    const char* first = text.data();
    const char* last = first + text.size();
    if (!text.empty() && *first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, v);
    if (text.empty() || ec == std::errc::invalid_argument || end != last)
        throw StudyError(std::string(option) + ": '" + text + "' is not a number");
    if (ec == std::errc::result_out_of_range || !std::isfinite(v))
        throw StudyError(std::string(option) + ": '" + text + "' is out of range");
    if (!(v > 0.0f))
        throw StudyError(std::string(option) + ": must be positive, got '" + text + "'");
    return v;
}

Problem load_problem(const std::string& dir, float a, float b) {
    Problem p{};
    p.dir = dir;
    const std::string pprops = data_path(dir, "PPROPS");
    if (!accepted(pprops, input::read_PPROPS(*open_data_file(pprops), p.materials)))
        refuse(pprops, "not a materials file (count missing, unreadable or above 5)");
    if (p.materials.NMAT < 1) refuse(pprops, "holds no material");

    const std::string laminate = data_path(dir, "LAMINATE");
    if (!accepted(laminate,
                  input::read_LAMINATE(*open_data_file(laminate), p.materials.NMAT, p.stack)))
        refuse(laminate, "not a laminate of these materials (count missing, unreadable or "
                         "above 60, or a material number outside 1 to " +
                             std::to_string(p.materials.NMAT) + ")");
    if (p.stack.NPLY < 1) refuse(laminate, "holds no ply");
    input::sum_thickness(p.materials, p.stack);

    const std::string ploads = data_path(dir, "PLOADS");
    if (!accepted(ploads, input::read_PLOADS(*open_data_file(ploads), p.plate)))
        refuse(ploads, "not a load case (value missing or unreadable, code outside 1 to 8, "
                       "series size outside 1 to 50, or buckling option outside 1 to 3)");

    p.plate.a = a;
    p.plate.b = b;
    STIFFNESS(p.materials, p.stack, p.stiffness);
    SOLVE(p.plate, p.stiffness, p.results);
    return p;
}

} // namespace veldran::study
