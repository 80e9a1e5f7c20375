// The strength subcommand and the strength section of the page, run in
// process on the example problems.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "study/support/study_fixture.h"

namespace veldran::study_testing {
namespace {

const std::string carbon = "1  1500e6 1500e6 40e6 246e6 68e6\n";

/// An example's problem copied to a scratch folder, run from there.
std::vector<std::string> in(const Scratch& s, const Example& e, std::vector<std::string> rest) {
    s.copy_problem(e);
    std::vector<std::string> args = {"--dir", s.path().string(), "--length", e.a, "--width", e.b};
    args.insert(args.end(), rest.begin(), rest.end());
    return args;
}

/// The program on `args` followed by `rest`.
StudyRun run_with(std::vector<std::string> args, const std::vector<std::string>& rest) {
    args.insert(args.end(), rest.begin(), rest.end());
    return run_study(args);
}

TEST(StrengthCommand, TableCsvJsonAndThePage) {
    Scratch s;
    const Example e = example("case2_sinusoidal_s4");
    const auto args = in(s, e, {});
    write_file(s.path() / "STRENGTH", carbon);
    const fs::path csv = s.path() / "plies.csv", json = s.path() / "plies.json", html = s.path() / "p.html";
    const auto with = [&](std::vector<std::string> rest) { return run_with(args, rest); };
    const StudyRun r = with({"strength", "--csv", csv.string(), "--json", json.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("max stress R = 94.8439    ply 8 top, centre, matrix tension"), std::string::npos)
        << r.out;
    // 9 points, 8 plies, 2 faces, and the header.
    const std::string rows = read_file(csv);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 9 * 8 * 2 + 1);
    const auto j = nlohmann::json::parse(read_file(json));
    for (const char* key : {"factor_on", "points", "series_m", "series_n", "series_change", "distance", "notes",
                            "first_ply_failure", "rows"})
        EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_EQ(j["first_ply_failure"]["tsai_wu"]["governing"][0]["ply"], 8);
    EXPECT_EQ(j["rows"].size(), 144u);

    const StudyRun page = with({"report", "--html", html.string()});
    ASSERT_EQ(page.status, 0) << page.err;
    EXPECT_EQ(page.out.find("note:"), std::string::npos);
    const std::string text = read_file(html);
    EXPECT_NE(text.find("<section id=\"strength\">"), std::string::npos);
    for (const char* label : {"Ply stresses at centre", "Failure indices at centre", "stress (MPa), material axes",
                              "index (1: failure)", "z (mm), ply 1 at the bottom"})
        EXPECT_NE(decoded(text).find(label), std::string::npos) << label;
    std::map<std::string, int> ids;
    const std::regex id(R"re(\sid="([^"]*)")re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator(); ++it)
        EXPECT_EQ(++ids[(*it)[1]], 1) << (*it)[1];
}

// The header says which thermal state is held: none, the one PLOADS stores,
// or the one given; given, the cure's residual stresses appear in every ply.
TEST(StrengthCommand, TheThermalStateHeldIsNamed) {
    struct Row {
        const char* example;
        std::vector<std::string> options;
        const char* state;
        bool residual; ///< thermal stresses in the table
    };
    const std::vector<Row> rows = {
        {"case4_uniform", {}, "Thermal state: none: no temperatures stored", false},
        {"case4_uniform", {"--temperatures", "177,20"},
         "Thermal state: as given: the free laminate, stress-free at TFREE = 177 C, in use at 20 C",
         true},
        {"case1_sinusoidal_s1", {}, "Thermal state: from PLOADS: stress-free at TFREE = ", true},
        {"case1_sinusoidal_s1", {"--temperatures", "150,-40"},
         "Thermal state: as given: stress-free at TFREE = 150 C, in use at -40 C, the edges", true},
        {"case5_buckling_biaxial", {"--temperatures", "177,20"},
         "Thermal state: as given: the free laminate", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.example) + " " + (row.options.empty() ? "" : row.options[1]));
        Scratch s;
        const auto args = in(s, example(row.example), {});
        const int materials = std::stoi(read_file(s.path() / "PPROPS"));
        std::string strengths;
        for (int k = 1; k <= materials; ++k)
            strengths += std::to_string(k) + "  1500e6 1500e6 40e6 246e6 68e6\n";
        write_file(s.path() / "STRENGTH", strengths);
        std::vector<std::string> rest = {"strength", "--json", "-"};
        rest.insert(rest.end(), row.options.begin(), row.options.end());
        const StudyRun r = run_with(args, rest);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto j = nlohmann::json::parse(r.out);
        const std::string state = j["thermal_state"];
        EXPECT_EQ(("Thermal state: " + state).rfind(row.state, 0), 0u) << state;
        bool residual = false;
        for (const auto& x : j["rows"])
            residual = residual || x["thermal"]["sigma2"].get<double>() != 0;
        EXPECT_EQ(residual, row.residual);
    }
}

TEST(StrengthCommand, WithoutStrengthsTheOtherSubcommandsRun) {
    Scratch s;
    const Example e = example("case6_thermal");
    const auto args = in(s, e, {});
    const auto with = [&](std::vector<std::string> rest) { return run_with(args, rest); };
    EXPECT_EQ(with({"summary"}).status, 0);
    const fs::path html = s.path() / "p.html";
    const StudyRun page = with({"report", "--html", html.string()});
    ASSERT_EQ(page.status, 0) << page.err;
    EXPECT_NE(page.out.find("note: no " + (s.path() / "STRENGTH").string() + ": the strength section is left out"),
              std::string::npos)
        << page.out;
    EXPECT_EQ(read_file(html).find("id=\"strength\""), std::string::npos);

    // A malformed file stops the page with the message of `strength`, and
    // writes nothing.
    fs::remove(html);
    write_file(s.path() / "STRENGTH", "1 1500e6 1500e6 40e6 -246e6 68e6\n");
    const StudyRun bad = with({"strength"}), bad_page = with({"report", "--html", html.string()});
    const std::string message =
        "veldran-study: " + (s.path() / "STRENGTH").string() + ", line 1, field 5 (Yc): -246e6 is not a positive strength\n";
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, message);
    EXPECT_EQ(bad_page.status, 2);
    EXPECT_EQ(bad_page.err, message);
    EXPECT_FALSE(fs::exists(html));
}

TEST(StrengthCommand, TemplateAndRefusalsWriteNothingElse) {
    Scratch s;
    const Example e = example("case3_sinusoidal_s2_s1");
    const auto args = in(s, e, {});
    const auto with = [&](std::vector<std::string> rest) { return run_with(args, rest); };
    const fs::path csv = s.path() / "plies.csv";
    const auto before = s.listing();
    const StudyRun missing = with({"strength", "--csv", csv.string()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "veldran-study: " + (s.path() / "STRENGTH").string() +
                               ": no such file; strength --template writes one to fill in\n");
    EXPECT_EQ(s.listing(), before);

    ASSERT_EQ(with({"strength", "--template"}).status, 0);
    const std::string tmpl = read_file(s.path() / "STRENGTH");
    EXPECT_NE(tmpl.find("\n1  Xt  Xc  Yt  Yc  S\n"), std::string::npos) << tmpl;
    EXPECT_NE(tmpl.find("\n2  Xt  Xc  Yt  Yc  S\n"), std::string::npos) << tmpl;
    const StudyRun again = with({"strength", "--template"});
    EXPECT_EQ(again.status, 2);
    EXPECT_EQ(read_file(s.path() / "STRENGTH"), tmpl);
    const StudyRun unfilled = with({"strength", "--csv", csv.string()});
    EXPECT_EQ(unfilled.status, 2);
    EXPECT_NE(unfilled.err.find("line 7, field 2 (Xt): \"Xt\" is not a number"), std::string::npos) << unfilled.err;
    EXPECT_FALSE(fs::exists(csv));
}

TEST(StrengthCommand, PointLoadNamesItsDistance) {
    Scratch s;
    const Example e = example("case8_point");
    const auto args = in(s, e, {});
    write_file(s.path() / "STRENGTH", "1, 1000e6, 600e6, 30e6, 120e6, 50e6\n");
    const StudyRun r = run_with(args, {"strength", "--distance", "0.05"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Note: under the point load the stresses are given at 0.05 from it"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("load +0.05 in x (x = 0.35"), std::string::npos);
}

} // namespace
} // namespace veldran::study_testing
