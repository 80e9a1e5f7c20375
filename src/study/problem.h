#pragma once
/// The problem veldran stored: its three data files, read with veldran's own
/// readers, the plate size given on the command line, and everything the
/// stiffness chain and the solution of the stored load case compute from them
/// (the same single-precision routines as veldran's own run).

#include <string>
#include <string_view>

#include "records/records.h"
#include "solutions/plate_results.h"
#include "stiffness/laminate_stiffness.h"

namespace veldran::study {

struct Problem {
    std::string dir; ///< folder holding PPROPS, LAMINATE and PLOADS
    MaterialTable materials;
    PlyStack stack;
    PlateProblem plate; ///< a and b from the command line
    LaminateStiffness stiffness;
    PlateResults results;
};

/// A plate dimension typed as an option: a finite positive number, rounded
/// straight to float as veldran rounds what is typed.  `option` names it in
/// the message of the StudyError thrown otherwise.
float parse_dimension(std::string_view option, const std::string& text);

/// Reads the three files from `dir` (never creating one), then runs the
/// stiffness chain and the solution.  A missing, unreadable or refused file
/// throws StudyError naming the file.
Problem load_problem(const std::string& dir, float a, float b);

/// The data file `name` of `dir` as a path.
std::string data_path(const std::string& dir, const std::string& name);

} // namespace veldran::study
