#pragma once
/// The strength analysis as JSON, under the keys the README documents.
/// Reals in SI units (Pa, m); a factor that is never reached is null.

#include "strength/first_ply.h"
#include "study/json.h"

namespace veldran::strength {

study::Json analysis_json(const Analysis& a, const Laminate& l);

} // namespace veldran::strength
