// The fuzz targets' fatal diagnostic: thrown where the program would end, so
// the process survives it.  Linked into each target in place of the
// library's own.

#include "fuzz/fuzz_support.h"

namespace veldran::text {

void fatal(Diag d, int unit, const std::string& file) { throw fuzz::FatalEnd{d, unit, file}; }

} // namespace veldran::text
