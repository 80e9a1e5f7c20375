// The aspect-ratio sweep: where it meets veldran's own result, and the
// physics of the curves.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "study/curves/curves.h"
#include "common/solutions/solve.h"
#include "study/support/study_fixture.h"
#include "support/plates.h"

namespace veldran::study_testing {
namespace {

using Json = nlohmann::json;

std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream s(line);
        for (std::string cell; std::getline(s, cell, ',');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

TEST(Curves, MeetEveryExampleReportAtThePlatesOwnRatioWithTheSameMode) {
    for (const Example& e : examples()) {
        SCOPED_TRACE(e.name);
        Scratch scratch;
        const std::string js = (scratch.path() / "p.json").string();
        const std::string cs = (scratch.path() / "c.csv").string();
        ASSERT_EQ(run_study(on(e, {"summary", "--json", js})).status, 0);
        const StudyRun r = run_study(on(e, {"curves", "--points", "37", "--csv", cs}));
        ASSERT_EQ(r.status, 0) << r.err;
        const Json j = Json::parse(read_file(js));
        const auto rows = csv_rows(read_file(cs));
        // The row of the plate's own length, the stored float itself.
        const float a = std::stof(Json(j["a"]).dump());
        std::size_t own = 0;
        for (std::size_t i = 1; i < rows.size(); ++i)
            if (std::stof(rows[i][1]) == a) own = i;
        ASSERT_NE(own, 0u);
        EXPECT_EQ(rows.size(), 39u); // header, 37 points and the plate's own
        const Json& res = j["results"];
        if (res.contains("w_centre")) {
            EXPECT_EQ(std::stof(rows[own][2]), std::stof(res["w_centre"].dump()));
        } else {
            // value, m, n of each envelope, in the order the report gives them
            for (std::size_t k = 0; k < res["critical"].size(); ++k) {
                const Json& c = res["critical"][k];
                EXPECT_EQ(std::stof(rows[own][2 + 3 * k]), std::stof(c["value"].dump()));
                EXPECT_EQ(std::stoi(rows[own][3 + 3 * k]), c["m"]);
                EXPECT_EQ(std::stoi(rows[own][4 + 3 * k]), c["n"]);
            }
        }
    }
}

TEST(Curves, EnvelopeIsTheLowestModeCurveForEveryBucklingExample) {
    for (const Example& e : examples()) {
        const study::Problem p =
            study::load_problem(e.dir.string(), std::stof(e.a), std::stof(e.b));
        if (p.plate.LCASE != 5 && p.plate.LCASE != 6) continue;
        SCOPED_TRACE(e.name);
        const curves::Curves c = curves::sweep(p, {0.3, 4.0, 60});
        for (std::size_t env = 0; env < c.envelopes.size(); ++env)
            for (std::size_t i = 0; i < c.ratio.size(); ++i) {
                const int m = c.envelopes[env].m[i];
                // The envelope's own mode, in double, within float rounding.
                const auto [v, n] = curves::mode_value(p, c.ratio[i], m,
                                                       c.envelopes.size() == 2 && env == 0 ? 0 : 1);
                EXPECT_EQ(n, c.envelopes[env].n[i]) << "ratio " << c.ratio[i];
                EXPECT_NEAR(v, c.envelopes[env].value[i], 2e-6 * std::fabs(v))
                    << "ratio " << c.ratio[i];
                for (const curves::ModeCurve& mc : c.modes) {
                    if (mc.envelope != env || !std::isfinite(mc.value[i])) continue;
                    EXPECT_GE(std::fabs(mc.value[i]) * (1 + 1e-6),
                              std::fabs(double(c.envelopes[env].value[i])));
                }
            }
    }
}

/// A specially orthotropic plate, 1 m wide, under Nxx alone (Nyy = 0 held).
study::Problem plate_under_Nxx(float D11, float D12, float D22, float D66) {
    study::Problem p{};
    p.stiffness = test::laminate(1.0e6f, 3.0e4f, 1.0e6f, D11, D12, D22, D66);
    p.plate.a = 1.0f;
    p.plate.b = 1.0f;
    p.plate.LCASE = 5;
    p.plate.LOPT = 1;
    SOLVE(p.plate, p.stiffness, p.results);
    return p;
}

TEST(Curves, GarlandOfASpeciallyOrthotropicPlateUnderNxx) {
    struct Case {
        const char* name;
        float D11, D12, D22, D66;
    };
    const Case cases[] = {
        {"isotropic", 100.0f, 30.0f, 100.0f, 35.0f},
        {"stiff along x", 200.0f, 15.0f, 80.0f, 30.0f},
        {"stiff along y", 20.0f, 4.0f, 90.0f, 6.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const study::Problem p = plate_under_Nxx(k.D11, k.D12, k.D22, k.D66);
        const double q = std::pow(double(k.D11) / double(k.D22), 0.25);
        const curves::Curves c = curves::sweep(p, {0.2 * q, 4.2 * q, 1601});
        const double step = 4.0 * q / 1600;
        const auto& env = c.envelopes.at(0);
        // Cusps: the envelope's mode turns from m to m + 1 at
        // a/b = sqrt(m(m + 1))·(D11/D22)^(1/4), with n = 1 throughout.
        int found = 0;
        for (std::size_t i = 0; i + 1 < c.ratio.size(); ++i) {
            EXPECT_EQ(env.n[i], 1);
            if (env.m[i + 1] == env.m[i]) continue;
            const int m = env.m[i];
            EXPECT_EQ(env.m[i + 1], m + 1);
            const double cusp = std::sqrt(double(m * (m + 1))) * q;
            EXPECT_LE(c.ratio[i], cusp + 1e-6 * q) << "m = " << m;
            EXPECT_GE(c.ratio[i + 1], cusp - 1e-6 * q) << "m = " << m;
            ++found;
        }
        EXPECT_EQ(found, 3);
        // Each mode's curve is least at a/b = m·(D11/D22)^(1/4), where
        // Nxx = -(π²/b²)·2·(sqrt(D11·D22) + D12 + 2·D66).
        const double least =
            -M_PI * M_PI * 2.0 *
            (std::sqrt(double(k.D11) * double(k.D22)) + double(k.D12) + 2.0 * double(k.D66));
        for (const curves::ModeCurve& mc : c.modes) {
            if (mc.m > 4) continue;
            std::size_t at = 0;
            for (std::size_t i = 0; i < mc.value.size(); ++i)
                if (std::fabs(mc.value[i]) < std::fabs(mc.value[at])) at = i;
            EXPECT_NEAR(c.ratio[at], mc.m * q, step) << "m = " << mc.m;
            EXPECT_NEAR(mc.value[at], least, 1e-6 * std::fabs(least)) << "m = " << mc.m;
        }
    }
}

TEST(Curves, SquareIsotropicPlateUnderUniformPressure) {
    // w = 0.00406·q·a⁴/D at the centre (classical plate tables, ν = 0.3).
    study::Problem p{};
    const float D = 1000.0f;
    p.stiffness = test::isotropic(D);
    p.plate = {1.0f, 1.0f, 4, 1, 30, {}, 0.0f, 0.0f, 0.0f};
    p.plate.LOADS[6] = 1000.0f;
    const curves::Curves c = curves::sweep(p, {0.5, 2.0, 31});
    EXPECT_DOUBLE_EQ(c.ratio[c.own], 1.0);
    const double coefficient = double(c.envelopes[0].value[c.own]) * D / 1000.0;
    EXPECT_NEAR(coefficient, 0.00406, 0.000005);
    // A longer plate bends more, towards the strip's 5/384·q·b⁴/D = 0.01302.
    EXPECT_GT(c.envelopes[0].value.back(), c.envelopes[0].value[c.own]);
    EXPECT_LT(double(c.envelopes[0].value.back()) * D / 1000.0, 0.01302);
}

TEST(Curves, RangeOptionsAreChecked) {
    const Example e = example("case6_thermal");
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--from", "0"},
                                                {"--from", "2", "--to", "1"},
                                                {"--points", "1"},
                                                {"--to", "inf"}}) {
        std::vector<std::string> args = {"curves"};
        args.insert(args.end(), bad.begin(), bad.end());
        const StudyRun r = run_study(on(e, args));
        EXPECT_EQ(r.status, 2) << bad[0];
        EXPECT_NE(r.err.find(bad[bad.size() - 2]), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace veldran::study_testing
