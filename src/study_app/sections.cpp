#include "study_app/sections.h"

#include "page/sections.h"
#include "study_app/strength_section.h"

namespace veldran::study_app {

std::vector<page::SectionRenderer> report_sections() {
    std::vector<page::SectionRenderer> s = page::standard_sections();
    s.push_back(strength_section);
    return s;
}

} // namespace veldran::study_app
