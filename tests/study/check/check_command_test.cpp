// veldran-study check: on every example the value veldran prints beside the
// Ritz value, the JSON under its documented keys, and the page section.  Its
// refusals of bad files and options sit in the table of the other subcommands.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "study/check/check.h"
#include "study/support/study_fixture.h"

namespace veldran::study_testing {
namespace {

TEST(Check, EveryExampleTextAndJson) {
    for (const Example& e : examples()) {
        SCOPED_TRACE(e.name);
        Scratch scratch;
        const fs::path json = scratch.path() / "check.json";
        const StudyRun r = run_study(on(e, {"check", "--json", json.string()}));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const nlohmann::json j = nlohmann::json::parse(read_file(json));
        for (const char* key :
             {"load_case", "option", "D", "unsymmetric", "membrane", "status", "refusal", "sizes",
              "last_change", "tolerance", "ceiling_reached", "results"})
            EXPECT_TRUE(j.contains(key)) << key;
        EXPECT_EQ(j["status"], "ok");
        EXPECT_FALSE(j["ceiling_reached"].get<bool>());
        ASSERT_FALSE(j["results"].empty());
        // Each value as veldran prints it stands in the report, and beside it
        // the Ritz value and a verdict.
        const std::string report = read_file(e.dir / "answer.txt");
        std::size_t from = 0;
        for (const auto& res : j["results"]) {
            for (const char* key : {"quantity", "printed", "printed_mode", "closed_form",
                                    "series_largest", "ritz", "ritz_mode", "difference", "verdict"})
                EXPECT_TRUE(res.contains(key)) << key;
            const std::size_t at = r.out.find("closed form, as printed:   ", from);
            ASSERT_NE(at, std::string::npos) << r.out;
            const std::string printed = r.out.substr(at + 27, 12);
            EXPECT_NE(report.find(printed), std::string::npos) << printed;
            from = at + 1;
            EXPECT_NEAR(res["ritz"].get<double>() / res["closed_form"].get<double>(), 1.0, 0.02);
            EXPECT_NE(r.out.find("verdict: " + res["verdict"].get<std::string>() + "\n"),
                      std::string::npos);
        }
    }
}

TEST(Check, PageSectionShowsBothShapes) {
    // The hybrid laminate's mode beside the sine mode, which is the page's
    // mode figure shown again, not drawn a second time; the Ritz figure's ids
    // kept apart from every other figure of the page.
    const Example e = example("case5_buckling_nxx_held");
    const study::Problem p = study::load_problem(e.dir.string(), 0.3f, 0.3f);
    const auto s = check::check_section(p);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->id, "check");
    const std::string h = decoded(s->html);
    EXPECT_NE(h.find("<svg viewBox=\"0 0 640 560\"><use href=\"#field-figure\"/></svg>"),
              std::string::npos);
    EXPECT_NE(h.find("The closed form: mode [1,2] of &quot;Buckling mode&quot; above"),
              std::string::npos);
    EXPECT_EQ(h.find("Closed form: mode"), std::string::npos);
    EXPECT_NE(h.find("Rayleigh-Ritz, full [D]: mode"), std::string::npos);
    EXPECT_NE(h.find("overestimates the critical load by 1.5 %: unsafe"), std::string::npos);
    EXPECT_NE(h.find("id=\"check-0-ritz-text-clipping0\""), std::string::npos);
    EXPECT_EQ(h.find("id=\"text-clipping0\""), std::string::npos);

    // Option 3 compares two conditions; the mode figure shows the first, so
    // the second's sine mode is drawn in the section.
    const Example b = example("case5_buckling_biaxial");
    const auto t = check::check_section(study::load_problem(b.dir.string(), 0.5f, 0.5f));
    ASSERT_TRUE(t.has_value());
    const std::string k = decoded(t->html);
    EXPECT_NE(k.find("The closed form: mode [1,2] of"), std::string::npos);
    EXPECT_EQ(k.find("<use", k.find("<use") + 1), std::string::npos);
    EXPECT_NE(k.find("Closed form: mode [1,1]"), std::string::npos);
    EXPECT_NE(k.find("id=\"check-1-closed-text-clipping0\""), std::string::npos);
    EXPECT_NE(k.find("id=\"check-1-ritz-text-clipping0\""), std::string::npos);
}

} // namespace
} // namespace veldran::study_testing
