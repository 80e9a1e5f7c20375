// The strength section of the page opened in headless Chromium: clean, and
// its two figures with their titles and axis labels. The screenshot is left
// under the build folder (study-pages/strength-*.png) to look at.

#include <gtest/gtest.h>

#include <map>

#include "study/support/browser.h"

namespace veldran::study_testing {
namespace {

TEST(StrengthPage, OpensCleanlyWithItsFigures) {
    if (chromium() == nullptr) GTEST_SKIP() << "chromium is not installed: the page is not opened";
    const fs::path out = fs::path(VELDRAN_BINARY_DIR) / "study-pages";
    fs::create_directories(out);
    // A square cross-ply under the sinusoidal load, and a hybrid cooled and held.
    const std::string carbon_row = "1 1500e6 1500e6 40e6 246e6 68e6\n",
                      glass_row = "2 800e6 600e6 30e6 120e6 50e6\n";
    for (const auto& [name, strengths] : {std::pair{"case2_sinusoidal_s4", carbon_row},
                                          std::pair{"case3_sinusoidal_s2_s1", carbon_row + glass_row}}) {
        SCOPED_TRACE(name);
        Scratch s;
        const Example e = example(name);
        s.copy_problem(e);
        write_file(s.path() / "STRENGTH", strengths);
        const fs::path page = s.path() / "p.html", png = out / ("strength-" + e.name + ".png");
        fs::remove(png);
        const StudyRun r = run_study({"--dir", s.path().string(), "--length", e.a, "--width", e.b, "report",
                                      "--html", page.string()});
        ASSERT_EQ(r.status, 0) << r.err;
        const Opened o = open_page(page, png, s.path() / "browser");
        EXPECT_GT(fs::exists(png) ? fs::file_size(png) : 0, 10000u) << "no screenshot";
        EXPECT_TRUE(o.console.empty()) << ::testing::PrintToString(o.console);
        EXPECT_TRUE(o.requests.empty()) << ::testing::PrintToString(o.requests);

        const std::size_t at = o.dom.find("<section id=\"strength\">");
        ASSERT_NE(at, std::string::npos);
        const std::string section = o.dom.substr(at, o.dom.find("</section>", at) - at);
        std::vector<std::vector<std::string>> texts;
        for (std::size_t f = section.find("<figure>"); f != std::string::npos; f = section.find("<figure>", f + 1))
            texts.push_back(figure_texts(section.substr(f, section.find("</figure>", f) - f)));
        ASSERT_EQ(texts.size(), 2u);
        const std::vector<std::vector<std::string>> expected = {
            {"Ply stresses at centre", "stress (MPa), material axes", "z (mm), ply 1 at the bottom"},
            {"Failure indices at centre", "failure index (1: failure)", "z (mm), ply 1 at the bottom",
             "Tsai-Wu (can be negative)"}};
        for (std::size_t f = 0; f < 2; ++f)
            for (const std::string& want : expected[f])
                EXPECT_NE(std::find(texts[f].begin(), texts[f].end(), want), texts[f].end())
                    << "figure " << f + 1 << " lacks \"" << want << "\"";
    }
}

} // namespace
} // namespace veldran::study_testing
