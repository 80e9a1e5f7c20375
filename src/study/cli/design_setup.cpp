#include "study/cli/design_setup.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "study/core/cases.h"
#include "study/core/density.h"
#include "study/core/error.h"
#include "study/core/message.h"
#include "study/strength/strengths_file.h"
#include "study/strength/study_strength.h"

namespace veldran::study_app {

using namespace design;

namespace {

using study::StudyError;

/// The word of --criterion for a criterion of the table: its key with
/// hyphens ("tsai-wu").
std::string criterion_word(const strength::Criterion& c) {
    std::string w(c.key);
    std::replace(w.begin(), w.end(), '_', '-');
    return w;
}

/// The items of a comma-separated list, blanks around each dropped.
std::vector<std::string> items(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
        const std::size_t first = item.find_first_not_of(" \t");
        const std::size_t last = item.find_last_not_of(" \t");
        out.push_back(first == std::string::npos ? "" : item.substr(first, last - first + 1));
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

/// `count` finite numbers separated by commas, or a StudyError naming the
/// option and what it takes.
std::vector<double> numbers(const char* option, const std::string& text, std::size_t count,
                            const char* names) {
    const std::vector<std::string> parts = items(text);
    std::vector<double> out;
    for (const std::string& part : parts) {
        double v = 0;
        const auto r = std::from_chars(part.data(), part.data() + part.size(), v);
        if (part.empty() || r.ec != std::errc() || r.ptr != part.data() + part.size() ||
            !std::isfinite(v)) {
            out.clear();
            break;
        }
        out.push_back(v);
    }
    if (out.size() != count)
        throw StudyError(std::string(option) + " " + study::shown(text) + ": give " + names + ", " +
                         std::to_string(count) + " finite numbers separated by commas");
    return out;
}

std::vector<Block> blocks_of(const Request& r) {
    std::vector<Block> blocks;
    if (!r.angles.empty()) {
        for (const std::string& item : items(r.angles)) {
            const ParsedBlock b = parse_block(item);
            if (!b.error.empty() || b.block.angles.size() != 1)
                throw StudyError("--angles " + study::shown(r.angles) + ": '" + study::shown(item) +
                                 "' is not one angle in degrees (pairs and runs go in --stacks)");
            blocks.push_back(b.block);
        }
        return blocks;
    }
    if (r.stacks.empty()) return default_blocks();
    for (const std::string& item : items(r.stacks)) {
        const ParsedBlock b = parse_block(item);
        if (!b.error.empty()) throw StudyError("--stacks: " + b.error);
        blocks.push_back(b.block);
    }
    return blocks;
}

/// The plies of the design: --plies, or the stored laminate's count.
int plies_of(const study::Problem& p, const Request& r) {
    if (r.plies) return *r.plies;
    const int n = p.stack.NPLY;
    if (n <= 0 || n % 2 != 0)
        throw StudyError("the stored laminate has " + std::to_string(n) +
                         " plies, which no mirrored stack has: give --plies");
    return n;
}

Limits limits_of(const study::Problem& p, const Request& r, std::string& strengths,
                 std::string& densities) {
    Limits L;
    if (!r.strain_limits.empty()) {
        const std::vector<double> e =
            numbers("--strain-limits", r.strain_limits, 3, "EPS1,EPS2,GAMMA12");
        if (!(e[0] > 0 && e[1] > 0 && e[2] > 0))
            throw StudyError("--strain-limits " + study::shown(r.strain_limits) +
                             ": each allowable strain must be positive");
        L.strain = StrainLimits{e[0], e[1], e[2]};
    }
    if (!r.criterion.empty()) {
        const std::vector<strength::Criterion>& all = strength::criteria();
        const auto row = std::find_if(all.begin(), all.end(), [&](const strength::Criterion& c) {
            return r.criterion == criterion_word(c);
        });
        if (row == all.end()) {
            std::string words;
            for (const strength::Criterion& c : all)
                words += (words.empty()       ? ""
                          : &c == &all.back() ? " or "
                                              : ", ") +
                         criterion_word(c);
            throw StudyError("--criterion " + study::shown(r.criterion) + ": choose " + words);
        }
        strengths = r.strengths.empty() ? strength::default_strengths_path(p) : r.strengths;
        const strength::StrengthTable X =
            strength::read_strengths(strengths, strengths, p.materials.NMAT);
        L.criterion = CriterionLimit{X[std::size_t(r.material - 1)], &*row};
    } else if (!r.strengths.empty()) {
        throw StudyError("--strengths " + study::shown_path(r.strengths) +
                         ": the strengths serve --criterion only; give --criterion too");
    }
    if (r.min_frequency) {
        if (!(*r.min_frequency > 0 && std::isfinite(*r.min_frequency)))
            throw StudyError("--min-frequency " + number_text(*r.min_frequency) +
                             ": give the least first natural frequency in Hz, a positive number");
        double rho = 0;
        if (r.density) {
            // the command line has checked it; a request read back from JSON has not
            if (!(*r.density > 0 && std::isfinite(*r.density)))
                throw StudyError("--density " + number_text(*r.density) +
                                 ": not a positive density in kg/m3");
            rho = *r.density;
        } else {
            densities = study::default_density_path(p);
            rho = study::read_densities(densities, densities,
                                        p.materials.NMAT)[std::size_t(r.material - 1)];
        }
        L.frequency = FrequencyLimit{*r.min_frequency, rho};
    } else if (r.density) {
        throw StudyError("--density: the density serves --min-frequency only; give "
                         "--min-frequency too");
    }
    if (r.safety) {
        if (!(*r.safety > 0 && std::isfinite(*r.safety)))
            throw StudyError("--safety: the safety factor must be a positive number");
        if (!L.strain && !L.criterion)
            throw StudyError("--safety acts on the ply limits: give --strain-limits or --criterion "
                             "too");
        L.safety = *r.safety;
    }
    return L;
}

} // namespace

Setup design_setup(const study::Problem& p, const Request& r) {
    Setup s;
    s.request = r;
    if (r.material < 1 || r.material > p.materials.NMAT)
        throw StudyError("--material " + std::to_string(r.material) + ": PPROPS holds " +
                         std::to_string(p.materials.NMAT) + " material(s); give 1 to " +
                         std::to_string(p.materials.NMAT));
    if (r.top < 1 || r.top > MOST_LISTED)
        throw StudyError("--top " + std::to_string(r.top) + ": give 1 to " +
                         std::to_string(MOST_LISTED));
    if (!r.stacks.empty() && !r.angles.empty())
        throw StudyError("--stacks and --angles both given: give one of them");
    s.space = {plies_of(p, r), blocks_of(r), r.balanced, r.contiguity};
    if (const std::string why = design::check(s.space); !why.empty()) throw StudyError(why);

    const int K = r.material;
    s.problem.ply = {double(p.materials.E11[K]), double(p.materials.E22[K]),
                     double(p.materials.NU12[K]), double(p.materials.G12[K])};
    s.problem.t = double(p.materials.ESPESOR[K]);
    s.problem.a = double(p.plate.a);
    s.problem.b = double(p.plate.b);
    if (!r.inplane.empty()) {
        const std::vector<double> N = numbers("--inplane", r.inplane, 3, "NXX,NYY,NXY in N/m");
        s.problem.N = {N[0], N[1], N[2]};
        s.loads_from = "--inplane";
    } else if (const auto N = study::stored_inplane(p.plate)) {
        s.problem.N = *N;
        s.loads_from = "PLOADS (case " + std::to_string(p.plate.LCASE) + ")";
    } else {
        throw StudyError("case " + std::to_string(p.plate.LCASE) +
                         " stores no in-plane load to carry: give --inplane NXX,NYY,NXY (N/m, "
                         "tension positive)");
    }
    s.problem.limits = limits_of(p, r, s.strengths, s.densities);

    if (r.model != "closed" && r.model != "full")
        throw StudyError("--model " + study::shown(r.model) + ": choose closed or full");
    s.full = r.model == "full";
    const auto edges = mechanics::parse_edges(r.edges);
    if (!edges)
        throw StudyError("--edges " + study::shown(r.edges) +
                         ": give four letters of S, C, F for x = 0, y = 0, x = a, y = b");
    s.edges = *edges;
    if (!s.full && mechanics::edge_letters(s.edges) != "SSSS")
        throw StudyError("--edges " + r.edges +
                         ": the closed form holds for simply supported edges only (SSSS); give "
                         "--model full for other edges");
    if (s.full) {
        if (const std::string why = RitzModel(s.edges).refusal(s.problem); !why.empty())
            throw StudyError(why + " (--edges)");
    } else if (std::string why = ClosedForm{}.refusal(s.problem); !why.empty())
        throw StudyError("--model closed: " + why);
    return s;
}

} // namespace veldran::study_app
