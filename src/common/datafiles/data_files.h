#pragma once
/// The three data files, PPROPS, LAMINATE and PLOADS: free-form records, one
/// read statement per write statement.  Each reader takes one pass over a
/// source and says what it came to: refused when the first value is missing
/// or unreadable, or when the file holds what the dialogue could never have
/// written (a count beyond the tables, a material or code out of range); a
/// value missing or unreadable further on is a diagnostic that ends the run,
/// as is a source that could not be read at all.  Values read stay in their
/// fields either way.  The readers never end the run themselves.

#include <cstdint>

#include "common/text/console.h"
#include "common/text/diagnostics.h"
#include "common/records/records.h"

namespace veldran::input {

/// What reading a data file came to.
struct [[nodiscard]] FileRead {
    enum Outcome { Accepted, Refused, Fatal };
    Outcome outcome;
    /// For Fatal, the diagnostic to raise: 24 at the end of the file, 59 for
    /// a value that cannot be read, 39 when the file itself cannot be read.
    text::Diag diag{}; // NOLINT(bugprone-invalid-enum-default-initialization): 0, none

    static FileRead accepted() { return {Accepted}; }
    static FileRead refused() { return {Refused}; }
    static FileRead fatal(text::Diag d) { return {Fatal, d}; }
    bool operator==(const FileRead&) const = default;
};

/// A read at the start of a file failed: the file is refused, unless the
/// source itself could not be read (39).
FileRead refused_at(const text::Source& f);
/// A read further on failed (`status` End or Error): 24 at the end of the
/// file, 59 for a value that cannot be read, 39 when the source itself could
/// not be read.
FileRead fatal_at(const text::Source& f, text::ReadStatus status);

/// NMAT, then the seven properties of each material.
FileRead read_PPROPS(text::Source& f, MaterialTable& m);
void write_PPROPS(text::Out& f, const MaterialTable& m);

/// SYMFLAG (A1), NPLY, then material number and angle of each ply; the
/// material numbers must lie in 1..NMAT.  Sets PLYRAD.
FileRead read_LAMINATE(text::Source& f, std::int32_t NMAT, PlyStack& s);
void write_LAMINATE(text::Out& f, const PlyStack& s);

/// Sets TTOTAL: each ply has the thickness of its material; the sum is
/// rounded after each ply.
void sum_thickness(const MaterialTable& m, PlyStack& s);

/// LCASE; LOPT; the six LOADS; TFREE, TASSEM, TSERV; MNMAX for codes 4, 7, 8.
FileRead read_PLOADS(text::Source& f, PlateProblem& p);
void write_PLOADS(text::Out& f, const PlateProblem& p);

/// The three files, by name.
enum class DataFile { PPROPS, LAMINATE, PLOADS };

/// The line (from 1) on which a value of a data file stands, found by reading
/// the file again as its reader does: `record` counts the reader's reads from
/// 1 (PPROPS: the count, then material i as read 1 + i; LAMINATE: the flag,
/// the count, then ply i as read 2 + i; PLOADS: LCASE, LOPT, the six LOADS,
/// the three temperatures, MNMAX) and `field` the value in that read, from 1.
/// 0 when the file does not read that far.
int value_line(text::Source& f, DataFile file, int record, int field);

/// A fibre angle in radians: the product with pi formed first, then the
/// division by 180, rounded once.
inline float radians(float degrees) {
    return stored(double(PI) * double(degrees) / 180.0);
}

/// Codes whose load is expanded in a Navier series of MNMAX terms.
inline bool navier_code(std::int32_t LCASE) {
    return LCASE == 8 || LCASE == 4 || LCASE == 7;
}

} // namespace veldran::input
