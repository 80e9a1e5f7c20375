#pragma once
/// The sections of the page that veldran-study itself draws, each a
/// SectionRenderer, and the list of them in page order.

#include <optional>
#include <vector>

#include "page/page.h"

namespace veldran::page {

std::optional<Section> problem_section(const study::Problem& p);
std::optional<Section> stacking_section(const study::Problem& p);
std::optional<Section> stiffness_section(const study::Problem& p);
std::optional<Section> effective_section(const study::Problem& p);
std::optional<Section> result_section(const study::Problem& p);

/// The sections above in page order.
std::vector<SectionRenderer> standard_sections();

} // namespace veldran::page
