// summary --json against the report veldran wrote for each example: every
// number the report prints, at the precision it prints it.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <regex>

#include "study/support/study_fixture.h"

namespace veldran::study_testing {
namespace {

using Json = nlohmann::json;

/// A printed real "0.106457E-02" and whether `v` prints as it does: within
/// half a unit of its last digit.
void expect_printed(const std::string& printed, const Json& v, const std::string& what) {
    ASSERT_FALSE(v.is_null()) << what;
    const std::size_t e = printed.find('E');
    const std::size_t dot = printed.find('.');
    ASSERT_NE(e, std::string::npos) << printed;
    const int digits = int(e - dot - 1);
    const int exponent = std::stoi(printed.substr(e + 1));
    if (e == std::string::npos ||
        printed.find_first_not_of("0123456789.E+-") != std::string::npos) {
        ADD_FAILURE() << what << ": not a printed real: " << printed;
        return;
    }
    const long double p = std::stold(printed);
    const long double unit = std::pow(10.0L, exponent - digits);
    EXPECT_LE(std::fabs((long double)v.get<double>() - p), unit / 2 * (1 + 1e-9L))
        << what << ": printed " << printed << ", JSON " << v;
}

std::vector<std::smatch> all(const std::string& text, const std::string& pattern) {
    std::vector<std::smatch> out;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it)
        out.push_back(*it);
    return out;
}

/// The 6 x 6 matrix printed after `title`.
void expect_matrix(const std::string& report, const std::string& title, const Json& m) {
    const std::size_t at = report.find(title);
    if (at == std::string::npos) return; // not asked for in this example
    std::istringstream s(report.substr(at + title.size()));
    for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t j = 0; j < 6; ++j) {
            std::string printed;
            s >> printed;
            expect_printed(printed, m[i][j],
                           title + " " + std::to_string(i + 1) + "," + std::to_string(j + 1));
        }
}

TEST(ReportAgreement, SummaryJsonHoldsWhatEveryExampleReportPrints) {
    for (const Example& e : examples()) {
        SCOPED_TRACE(e.name);
        Scratch scratch;
        const std::string file = (scratch.path() / "p.json").string();
        const StudyRun r = run_study(on(e, {"summary", "--json", file}));
        ASSERT_EQ(r.status, 0) << r.err;
        const Json j = Json::parse(read_file(file));
        const std::string report = read_file(e.dir / "answer.txt");

        expect_printed(e.a, j["a"], "a");
        expect_printed(e.b, j["b"], "b");
        expect_matrix(report, "LA MATRIZ [ABD] RESULTANTE ES:", j["ABD"]);
        expect_matrix(report, "LA MATRIZ [abd] RESULTANTE ES:", j["abd"]);

        const Json& res = j["results"];
        const int LCASE = j["load"]["LCASE"];
        if (LCASE == 4 || LCASE == 7 || LCASE == 8) {
            // The rows follow the second line of the table heading.
            const std::size_t head = report.find("TRANSVERSAL", report.find("DE M Y N"));
            std::istringstream lines(report.substr(head + 11));
            int K, terms, n = 0;
            std::string w;
            while (lines >> K >> terms >> w) {
                ++n;
                const auto& row = res["deflection"][static_cast<std::size_t>(K - 1)];
                EXPECT_EQ(row["m_n"], K);
                EXPECT_EQ(row["terms"], terms);
                expect_printed(w, row["w_centre"], "row " + std::to_string(K));
            }
            EXPECT_EQ(n, j["load"]["MNMAX"]);
        } else if (LCASE <= 3) {
            const auto w = all(report, R"(DESPLAZAMIENTO TRANSVERSAL = (\S+))");
            ASSERT_EQ(w.size(), 1u);
            expect_printed(w[0][1], res["w_centre"], "w");
        } else {
            const auto modes = all(report, R"(MODO \[ *(\d+), *(\d+)\])");
            ASSERT_EQ(modes.size(), res["critical"].size());
            for (std::size_t i = 0; i < modes.size(); ++i) {
                EXPECT_EQ(std::stoi(modes[i][1]), res["critical"][i]["m"]);
                EXPECT_EQ(std::stoi(modes[i][2]), res["critical"][i]["n"]);
            }
            if (LCASE == 6) {
                const auto t = all(report, R"(A UNA TEMPERATURA DE (\S+))");
                expect_printed(t.at(0)[1], res["critical"][0]["value"], "T");
            } else if (j["load"]["LOPT"] != 3) {
                const auto c = all(report, R"(CARGA CRITICA N.. = (\S+))");
                expect_printed(c.at(0)[1], res["critical"][0]["value"], "critical load");
            } else {
                const auto nxx = all(report, R"(Nxx = ([-.0-9E+]+)\r)");
                const auto nyy = all(report, R"(Nyy = ([-.0-9E+]+)\r)");
                ASSERT_EQ(nxx.size(), res["critical"].size());
                for (std::size_t i = 0; i < nxx.size(); ++i) {
                    expect_printed(nxx[i][1], res["critical"][i]["Nxx"], "Nxx");
                    expect_printed(nyy[i][1], res["critical"][i]["Nyy"], "Nyy");
                }
            }
        }
    }
}

} // namespace
} // namespace veldran::study_testing
