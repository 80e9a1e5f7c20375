#include <CLI/CLI.hpp>

#include <ostream>

#include "curves/curves.h"
#include "figures/figures.h"
#include "study/output.h"
#include "study_app/app.h"

namespace veldran::study_app {

namespace {

struct CurvesOptions {
    double from = 0, to = 0;
    int points = 0;
    std::string csv, svg;
};

} // namespace

void add_curves(CLI::App& app, Common& c) {
    auto* cmd = app.add_subcommand(
        "curves", "Sweep the aspect ratio a/b with b fixed: critical load or temperature of each "
                  "half-wave number m and their envelope, or the centre deflection");
    auto o = std::make_shared<CurvesOptions>();
    cmd->add_option("--from", o->from, "First a/b (default: a quarter of the plate's own)")
        ->type_name("R0");
    cmd->add_option("--to", o->to, "Last a/b (default: three times the plate's own)")
        ->type_name("R1");
    cmd->add_option("--points", o->points,
                    "Evenly spaced ratios; the plate's own is added (default 201)")
        ->type_name("N");
    cmd->add_option("--csv", o->csv, "Write one row per ratio, with a header row, to this file")
        ->type_name("FILE");
    cmd->add_option("--svg", o->svg, "Draw the curves to this SVG file")->type_name("FILE");
    cmd->footer(example("curves --from 0.5 --to 6 --points 400 --csv curves.csv --svg curves.svg"));
    cmd->callback([&c, o, cmd] {
        if (!o->csv.empty()) study::check_output_path("--csv", o->csv);
        if (!o->svg.empty()) study::check_output_path("--svg", o->svg);
        const study::Problem p = load(c);
        curves::Sweep s = curves::default_sweep(p);
        if (cmd->count("--from") > 0) s.from = o->from;
        if (cmd->count("--to") > 0) s.to = o->to;
        if (cmd->count("--points") > 0) s.points = o->points;
        const curves::Curves k = curves::sweep(p, s);
        const std::string csv = curves::curves_csv(k);
        const std::string svg = o->svg.empty() ? "" : figures::line_svg(curves::curves_figure(k));
        if (!o->csv.empty()) study::write_output(o->csv, csv);
        if (!o->svg.empty()) study::write_output(o->svg, svg);
        if (o->csv.empty() && o->svg.empty()) *c.out << csv;
    });
}

} // namespace veldran::study_app
