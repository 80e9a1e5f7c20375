#include <CLI/CLI.hpp>

#include <ostream>

#include "strength/json.h"
#include "strength/study_strength.h"
#include "study/error.h"
#include "study/output.h"
#include "study_app/app.h"

namespace veldran::study_app {

void add_strength(CLI::App& app, Common& c) {
    auto* cmd = app.add_subcommand(
        "strength", "Ply stresses, failure indices (max stress, Tsai-Wu, Hashin) and the "
                    "first-ply-failure factor of each criterion");
    struct Options {
        std::string strengths, csv, json;
        bool write_template = false;
        double distance = -1;
    };
    auto o = std::make_shared<Options>();
    cmd->add_option("--strengths", o->strengths,
                    "The strengths file (default: STRENGTH in the --dir folder): per material of "
                    "PPROPS, its number, Xt, Xc, Yt, Yc, S and optionally St, in Pa")
        ->type_name("FILE");
    cmd->add_flag("--template", o->write_template,
                  "Write a strengths template for the problem's materials and stop (never over an "
                  "existing file)");
    cmd->add_option("--csv", o->csv, "Also write a row per point, ply and surface to this CSV file")
        ->type_name("FILE");
    cmd->add_option("--json", o->json, "Also write the whole analysis to this JSON file")
        ->type_name("FILE");
    cmd->add_option("--distance", o->distance,
                    "Under the point load, the distance from the load where stresses are given, "
                    "in metres (default: width/20)")
        ->type_name("D")
        ->check(CLI::PositiveNumber);
    cmd->footer("\nExample (from the top of the source tree, after a build), on a copy of an example:\n"
                "  rm -rf scratch && cp -r examples/case2_sinusoidal_s4 scratch\n"
                "  build/veldran-study --dir scratch --length 0.3 --width 0.3 strength --template\n"
                "  sed -i 's/^1  Xt  Xc  Yt  Yc  S/1  1500e6 1500e6 40e6 246e6 68e6/' scratch/STRENGTH\n"
                "  build/veldran-study --dir scratch --length 0.3 --width 0.3 strength --csv scratch/plies.csv\n");
    cmd->callback([&c, o] {
        if (!o->csv.empty()) study::check_output_path("--csv", o->csv);
        if (!o->json.empty()) study::check_output_path("--json", o->json);
        if (!o->strengths.empty()) study::check_output_path("--strengths", o->strengths);
        const study::Problem p = load(c);
        const std::string file = o->strengths.empty() ? strength::default_strengths_path(p) : o->strengths;
        if (o->write_template) {
            strength::write_strengths_template(file, file, p.materials);
            *c.out << "wrote " << file << ": fill in the strengths of each material\n";
            return;
        }
        strength::StateOptions so;
        so.distance = o->distance;
        const strength::StudyStrength s = strength::analyse_problem(p, file, so);
        const std::string text = strength::format_text(s.analysis, s.laminate);
        if (!o->csv.empty()) study::write_output(o->csv, strength::format_csv(s.analysis, s.laminate));
        if (!o->json.empty())
            study::write_output(o->json, study::json_text(strength::analysis_json(s.analysis, s.laminate)));
        *c.out << text;
    });
}

} // namespace veldran::study_app
