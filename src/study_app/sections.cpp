#include "study_app/sections.h"

#include "page/sections.h"

namespace veldran::study_app {

std::vector<page::SectionRenderer> report_sections() {
    std::vector<page::SectionRenderer> s = page::standard_sections();
    return s;
}

} // namespace veldran::study_app
