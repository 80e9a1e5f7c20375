#include <CLI/CLI.hpp>

#include <ostream>

#include "study/json.h"
#include "study/output.h"
#include "study/summary.h"
#include "study_app/app.h"

namespace veldran::study_app {

void add_summary(CLI::App& app, Common& c) {
    auto* cmd = app.add_subcommand(
        "summary", "The problem and its results as the report gives them, in English");
    auto json = std::make_shared<std::string>();
    cmd->add_option("--json", *json, "Also write every input and result to this JSON file")
        ->type_name("FILE");
    cmd->footer(example("summary --json problem.json"));
    cmd->callback([&c, json] {
        if (!json->empty()) study::check_output_path("--json", *json);
        const study::Problem p = load(c);
        const std::string text = study::summary_text(p);
        if (!json->empty()) study::write_output(*json, study::json_text(study::problem_json(p)));
        *c.out << text;
    });
}

} // namespace veldran::study_app
