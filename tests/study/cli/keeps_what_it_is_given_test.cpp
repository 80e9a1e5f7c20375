// veldran-study keeps what it is given: no output replaces a file the run
// reads, outputs are written whole and all or none, standard output is
// checked, every value is checked before it is used, and every refusal is
// one short line.  Each row is one way of trying to break that, with its
// status, its line and the state of every file afterwards: unchanged, or
// complete and new where the row says so, never a part; no temporary file is
// left in the folder or in TMPDIR.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <map>

#include "study/support/process.h"
#include "study/support/study_fixture.h"

namespace veldran::study_testing {
namespace {

/// Every entry under a folder: a file by its content, a link by its target.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> s;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(e.path(), dir).string();
        if (e.is_symlink())
            s[name] = "-> " + fs::read_symlink(e.path()).string();
        else if (e.is_regular_file())
            s[name] = read_file(e.path());
        else
            s[name] = "(not a file)";
    }
    return s;
}

/// The copied problem of an example, with its report and a STRENGTH.
void copy_example(const Example& e, const fs::path& to) {
    for (const char* f : {"PPROPS", "LAMINATE", "PLOADS", "answer.txt"})
        fs::copy_file(e.dir / f, to / f, fs::copy_options::overwrite_existing);
    write_file(to / "STRENGTH", "1 1500e6 1200e6 40e6 246e6 68e6\n");
}

std::string substituted(std::string a, const fs::path& dir) {
    if (a.rfind("@", 0) == 0) a = (dir / a.substr(1)).string();
    return a;
}

struct Point {
    const char* point; ///< the issue's point and what is tried
    const char* example;
    std::function<void(const fs::path&)> prepare;
    std::vector<std::string> args; ///< after --dir and the plate size; "@x" is the folder's x
    int status;
    const char* line;                   ///< part of the one line on standard error ("": none)
    std::vector<std::string> made = {}; ///< files that must exist, complete, afterwards
};

const auto nothing = [](const fs::path&) {};

TEST(KeepsWhatItIsGiven, EveryPointInProcess) {
    const auto link = [](const char* target, const char* name) {
        return [=](const fs::path& d) { fs::create_symlink(target, d / name); };
    };
    const std::vector<Point> rows = {
        {"1: a link to answer.txt as --json",
         "case5_buckling_nyy_held",
         link("answer.txt", "out.json"),
         {"summary", "--json", "@out.json"},
         2,
         "is a file this run reads"},
        {"1: a link to PPROPS as --svg",
         "case5_buckling_nyy_held",
         link("PPROPS", "pp.svg"),
         {"curves", "--svg", "@pp.svg"},
         2,
         "is a file this run reads"},
        {"1: a second name of LAMINATE as --html",
         "case5_buckling_nyy_held",
         [](const fs::path& d) { fs::create_hard_link(d / "LAMINATE", d / "hard.html"); },
         {"report", "--html", "@hard.html"},
         2,
         "is a file this run reads"},
        {"1: veldran's own name",
         "case5_buckling_nyy_held",
         nothing,
         {"summary", "--json", "@PLOADS"},
         2,
         "is one of veldran's own files"},
        {"2: strength --csv STRENGTH",
         "case5_buckling_nyy_held",
         nothing,
         {"strength", "--csv", "@STRENGTH"},
         2,
         "--csv"},
        {"2: strength --json STRENGTH",
         "case5_buckling_nyy_held",
         nothing,
         {"strength", "--json", "@STRENGTH"},
         2,
         "is a file this run reads"},
        {"2: report --html STRENGTH",
         "case5_buckling_nyy_held",
         nothing,
         {"report", "--html", "@STRENGTH"},
         2,
         "is a file this run reads"},
        {"2: --strengths X --csv X",
         "case5_buckling_nyy_held",
         [](const fs::path& d) { fs::copy_file(d / "STRENGTH", d / "X"); },
         {"strength", "--strengths", "@X", "--csv", "@X"},
         2,
         "is a file this run reads"},
        {"2: one file for two outputs",
         "case5_buckling_nyy_held",
         nothing,
         {"curves", "--csv", "@x", "--svg", "@x"},
         2,
         "is the same file as --csv"},
        {"3: curves, one output in a missing folder",
         "case5_buckling_nyy_held",
         nothing,
         {"curves", "--csv", "@x.csv", "--svg", "@nodir/x.svg"},
         1,
         "cannot be written (No such file or directory)"},
        {"3: field, one output in a missing folder",
         "case5_buckling_nyy_held",
         nothing,
         {"field", "--csv", "@x.csv", "--svg", "@nodir/x.svg"},
         1,
         "cannot be written (No such file or directory)"},
        // A device is written after every file is in place: the file is new
        // and complete, the device's failure is the status.
        {"3: strength --json /dev/full",
         "case5_buckling_nyy_held",
         nothing,
         {"strength", "--csv", "@s.csv", "--json", "/dev/full"},
         1,
         "--json /dev/full: cannot be written (No space left on device)",
         {"s.csv"}},
        {"4: STRENGTH a FIFO with no writer",
         "case5_buckling_nyy_held",
         [](const fs::path& d) {
             fs::remove(d / "STRENGTH");
             ::mkfifo((d / "STRENGTH").c_str(), 0644);
         },
         {"strength"},
         2,
         "STRENGTH: not a regular file"},
        {"4: report reads the FIFO too",
         "case5_buckling_nyy_held",
         [](const fs::path& d) {
             fs::remove(d / "STRENGTH");
             ::mkfifo((d / "STRENGTH").c_str(), 0644);
         },
         {"report", "--html", "@p.html"},
         2,
         "STRENGTH: not a regular file"},
        {"6: --distance outside the plate",
         "case8_point",
         nothing,
         {"strength", "--distance", "0.3"},
         2,
         "--distance 0.3: outside the plate; give 0 < distance < 0.2 m"},
        {"6: --distance 0.4",
         "case8_point",
         nothing,
         {"strength", "--distance", "0.4"},
         2,
         "0 < distance < 0.2 m"},
        {"6, 8: --distance 1e300, no 309 digits",
         "case8_point",
         nothing,
         {"strength", "--distance", "1e300"},
         2,
         "--distance 1e300: outside the plate; give 0 < distance < 0.2 m"},
        {"6: --distance nan",
         "case8_point",
         nothing,
         {"strength", "--distance", "nan"},
         2,
         "--distance nan: not a number (0 < distance < 0.2 m)"},
        {"7: a width below 1 µm",
         "case5_buckling_nyy_held",
         nothing,
         {"--width", "1e-45", "summary"},
         2,
         "--width 1e-45: below 1 µm"},
        {"7: a width that underflows",
         "case5_buckling_nyy_held",
         nothing,
         {"--width", "1e-50", "summary"},
         2,
         "--width 1e-50: underflows"},
        {"8: a strength of 900,000 digits",
         "case5_buckling_nyy_held",
         [](const fs::path& d) {
             write_file(d / "STRENGTH",
                        "1 1500e6 " + std::string(900000, '7') + "x 40e6 246e6 68e6\n");
         },
         {"strength"},
         2,
         "characters)\" is not a number"},
        {"8: control bytes in STRENGTH",
         "case5_buckling_nyy_held",
         [](const fs::path& d) {
             write_file(d / "STRENGTH",
                        std::string("1 1500e6 \x1b[31mred\x01 40e6 246e6 68e6 9\n"));
         },
         {"strength"},
         2,
         "\"\\x1b[31mred\\x01\" is not a number"},
        {"8: 1e-320 is an underflow",
         "case5_buckling_nyy_held",
         [](const fs::path& d) { write_file(d / "STRENGTH", "1 1500e6 1e-320 40e6 246e6 68e6\n"); },
         {"strength"},
         2,
         "\"1e-320\" underflows"},
        {"8: the sweep's own range names no option",
         "case5_buckling_nyy_held",
         nothing,
         {"--length", "2e-6", "--width", "1", "curves"},
         2,
         "the ratio a/b = 5e-07 of the sweep gives a plate length of 5e-07 m, outside 1 µm to 1 "
         "km"},
        {"8: /dev/full gives its reason",
         "case5_buckling_nyy_held",
         nothing,
         {"summary", "--json", "/dev/full"},
         1,
         "--json /dev/full: cannot be written (No space left on device)"},
        {"8: an empty file name",
         "case5_buckling_nyy_held",
         nothing,
         {"summary", "--json", ""},
         2,
         "--json : an empty file name"},
        {"8: two outputs on standard output",
         "case5_buckling_nyy_held",
         nothing,
         {"curves", "--csv", "-", "--svg", "-"},
         2,
         "at most one output may be -"},
    };
    for (const Point& row : rows) {
        SCOPED_TRACE(row.point);
        Scratch scratch;
        const Example e = example(row.example);
        copy_example(e, scratch.path());
        row.prepare(scratch.path());
        const auto before = snapshot(scratch.path());
        std::vector<std::string> args = {"--dir", scratch.path().string()};
        // the plate's size unless the row gives its own
        for (const auto& [option, value] : {std::pair{"--length", e.a}, {"--width", e.b}})
            if (std::find(row.args.begin(), row.args.end(), option) == row.args.end())
                args.insert(args.end(), {option, value});
        for (const std::string& a : row.args) args.push_back(substituted(a, scratch.path()));
        const StudyRun r = run_study(args);
        EXPECT_EQ(r.status, row.status) << r.err;
        if (row.status != 0) {
            EXPECT_NE(r.err.find(row.line), std::string::npos) << r.err;
            EXPECT_EQ(r.err.rfind("veldran-study: ", 0), 0u) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            EXPECT_LE(r.err.size(), 320u);
            for (const char c : r.err) EXPECT_TRUE(c == '\n' || (unsigned char)c >= 0x20) << r.err;
        }
        auto after = snapshot(scratch.path());
        for (const std::string& f : row.made) {
            ASSERT_EQ(after.count(f), 1u) << f;
            EXPECT_FALSE(after[f].empty()) << f;
            after.erase(f);
        }
        EXPECT_EQ(after, before);
    }
}

/// A problem file with one value replaced, and where the message finds it.
struct BadValue {
    const char* what;
    const char* file;
    std::string text;
    const char* line; ///< the start of the message after the folder
};

std::string pprops(const char* E11, const char* E22, const char* nu, const char* G12,
                   const char* t) {
    return std::string("1\n") + E11 + " " + E22 + " " + nu + " " + G12 + " 2e-8\n2.25e-5 " + t +
           "\n";
}

TEST(KeepsWhatItIsGiven, EveryValueIsCheckedBeforeUse) {
    const std::vector<BadValue> values = {
        {"E11 NaN", "PPROPS", pprops("NaN", "1.03e10", "0.28", "7.17e9", "1.25e-4"),
         "PPROPS, line 2, material 1, E11 = NaN: veldran keeps such a value"},
        {"E11 Infinity", "PPROPS", pprops("Infinity", "1.03e10", "0.28", "7.17e9", "1.25e-4"),
         "PPROPS, line 2, material 1, E11 = Infinity"},
        {"E11 1e300 (Infinity in single precision)", "PPROPS",
         pprops("1e300", "1.03e10", "0.28", "7.17e9", "1.25e-4"),
         "PPROPS, line 2, material 1, E11 = Infinity"},
        {"E11 zero", "PPROPS", pprops("0", "1.03e10", "0.28", "7.17e9", "1.25e-4"),
         "PPROPS, line 2, material 1, E11 = 0: a modulus must be positive"},
        {"E22 negative", "PPROPS", pprops("1.81e11", "-1e9", "0.28", "7.17e9", "1.25e-4"),
         "PPROPS, line 2, material 1, E22 = -1e+09: a modulus must be positive"},
        {"G12 zero", "PPROPS", pprops("1.81e11", "1.03e10", "0.28", "0", "1.25e-4"),
         "PPROPS, line 2, material 1, G12 = 0: a modulus must be positive"},
        {"NU12 NaN", "PPROPS", pprops("1.81e11", "1.03e10", "NaN", "7.17e9", "1.25e-4"),
         "PPROPS, line 2, material 1, NU12 = NaN"},
        {"NU12 beyond the ply's bound", "PPROPS",
         pprops("1.03e10", "1.81e11", "0.5", "7.17e9", "1.25e-4"),
         "PPROPS, line 2, material 1, NU12 = 0.5: NU12 squared must stay below E11/E22"},
        {"zero thickness", "PPROPS", pprops("1.81e11", "1.03e10", "0.28", "7.17e9", "0"),
         "PPROPS, line 3, material 1, thickness = 0: a ply thickness must be positive"},
        {"negative thickness", "PPROPS", pprops("1.81e11", "1.03e10", "0.28", "7.17e9", "-1e-4"),
         "PPROPS, line 3, material 1, thickness = -1e-04"},
        {"angle NaN", "LAMINATE", "Y\n2\n1 0\n1 NaN\n", "LAMINATE, line 4, ply 2, angle = NaN"},
        {"q NaN", "PLOADS", "4\n1\n0 0 0 0 0\nNaN\n0 0 0\n10\n", "PLOADS, line 4, q = NaN"},
        {"P Infinity", "PLOADS", "8\n3\n0 0 0 0 0\nInfinity\n0 0 0\n10\n",
         "PLOADS, line 4, P = Infinity"},
        {"Nxx NaN", "PLOADS", "2\n0\nNaN 0 0 0 0\n100\n0 0 0\n", "PLOADS, line 3, Nxx = NaN"},
        {"a temperature NaN", "PLOADS", "1\n0\n0 0 0 0 0\n100\n177 NaN -30\n",
         "PLOADS, line 5, TASSEM = NaN"},
        {"a held Nyy NaN", "PLOADS", "5\n1\n0 NaN 0 0 0\n0\n0 0 0\n", "PLOADS, line 3, Nyy = NaN"},
    };
    const Example base = example("case4_uniform");
    for (const BadValue& v : values)
        for (const char* cmd : {"summary", "curves", "field", "check", "strength", "report"}) {
            SCOPED_TRACE(std::string(v.what) + ", " + cmd);
            Scratch scratch;
            copy_example(base, scratch.path());
            write_file(scratch.path() / v.file, v.text);
            const auto before = snapshot(scratch.path());
            std::vector<std::string> args = {
                "--dir", scratch.path().string(), "--length", "0.6", "--width", "0.4", cmd};
            if (std::string(cmd) == "report") {
                args.push_back("--html");
                args.push_back((scratch.path() / "p.html").string());
            }
            const StudyRun r = run_study(args);
            EXPECT_EQ(r.status, 2) << r.err;
            EXPECT_NE(r.err.find(scratch.path().string() + "/" + v.line), std::string::npos)
                << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(snapshot(scratch.path()), before);
        }
}

TEST(KeepsWhatItIsGiven, CheckWithOneSizeMeasuresNoChange) {
    const StudyRun r =
        run_study(on(example("case5_buckling_nxx_held"), {"check", "--max-size", "4"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("last change: none measured, one basis size only"), std::string::npos)
        << r.out;
}

TEST(KeepsWhatItIsGiven, StandardOutputAsAFile) {
    // "-" is standard output; the subcommand's own text then goes to standard error.
    const Example e = example("case5_buckling_nyy_held");
    const StudyRun r = run_study(on(e, {"summary", "--json", "-"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("{", 0), 0u);
    EXPECT_NE(r.err.find("Case 5"), std::string::npos);
}

/// A process row: the program run for real, in a folder whose files are all
/// checked afterwards, with an empty TMPDIR that must stay empty.
struct ProcessRow {
    const char* point;
    Launch launch; ///< args after --dir and the plate size; "@x" is the folder's x
    int status;    ///< -1: ended by launch.signal
    const char* line;
    std::vector<std::string> made = {};
};

TEST(KeepsWhatItIsGiven, EveryPointWithAProcess) {
    const std::string faults = VELDRAN_STUDY_FAULTS_EXE;
    std::vector<ProcessRow> rows = {
        {"3: a file-size limit while the page is written",
         Launch{.args = {"report", "--html", "@old.html"}, .file_limit = 100 * 1024}, 1,
         "cannot be written (File too large)"},
        {"3: SIGTERM after the page was opened, mid-write",
         Launch{.exe = faults,
                .args = {"report", "--html", "@old.html"},
                .hold = "write",
                .signal = SIGTERM},
         -1, ""},
        {"5: standard output closed", Launch{.args = {"curves"}, .out = Stdout::Closed}, 1,
         "standard output: cannot be written (Bad file descriptor)"},
        {"5: standard output full",
         Launch{.args = {"field", "--grid", "1001"}, .out = Stdout::Full}, 1,
         "standard output: cannot be written (No space left on device)"},
        {"5: a pipe whose reader left, SIGPIPE ignored",
         Launch{
             .args = {"field", "--grid", "301"}, .out = Stdout::BrokenPipe, .ignore_sigpipe = true},
         1, "standard output: cannot be written (Broken pipe)"},
        {"9: PLplot without its drivers",
         Launch{.args = {"report", "--html", "@p.html"},
                .env = {"PLPLOT_DRV_DIR=/nonexistent-plplot-drivers"}},
         1, "a figure cannot be drawn: PLplot: its svg device cannot be loaded"},
    };
    // 3: every ending signal at each fixed point of the writing of two outputs.
    for (const char* point : {"open", "write", "rename"})
        for (const int sig : {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2,
                              SIGVTALRM, SIGPROF, SIGXCPU})
            rows.push_back({point,
                            Launch{.exe = faults,
                                   .args = {"curves", "--csv", "@old.csv", "--svg", "@old.svg"},
                                   .hold = point,
                                   .signal = sig},
                            -1, ""});
    const Example e = example("case5_buckling_nyy_held");
    for (ProcessRow& row : rows) {
        SCOPED_TRACE(std::string(row.point) + " " + std::to_string(row.launch.signal));
        Scratch scratch;
        copy_example(e, scratch.path());
        for (const char* old : {"old.html", "old.csv", "old.svg"})
            write_file(scratch.path() / old, std::string("old ") + old + "\n");
        const fs::path tmp = scratch.path().string() + "-tmp";
        fs::create_directories(tmp);
        const auto before = snapshot(scratch.path());
        std::vector<std::string> args = {
            "--dir", scratch.path().string(), "--length", e.a, "--width", e.b};
        for (const std::string& a : row.launch.args) args.push_back(substituted(a, scratch.path()));
        row.launch.args = args;
        row.launch.env.push_back("TMPDIR=" + tmp.string());
        const Ended r = launch(row.launch, scratch.path());
        EXPECT_FALSE(r.hung);
        if (row.status < 0) {
            EXPECT_EQ(r.signal, row.launch.signal) << r.err;
        } else {
            EXPECT_EQ(r.status, row.status) << r.err;
            EXPECT_NE(r.err.find(row.line), std::string::npos) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            EXPECT_EQ(r.out.find("Enter device number"), std::string::npos) << r.out;
        }
        EXPECT_EQ(snapshot(scratch.path()), before);
        EXPECT_TRUE(fs::is_empty(tmp));
        fs::remove_all(tmp);
    }
}

} // namespace
} // namespace veldran::study_testing
