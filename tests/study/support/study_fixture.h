#pragma once
/// Shared pieces of the veldran-study tests: the example problems, a scratch
/// folder, and the program run in process.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "study/cli/app.h"

namespace veldran::study_testing {

namespace fs = std::filesystem;

inline std::string read_file(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void write_file(const fs::path& p, const std::string& text) {
    std::ofstream f(p, std::ios::binary);
    f << text;
}

/// An example folder with the plate size its report prints.
struct Example {
    std::string name;
    fs::path dir;
    std::string a, b; ///< as printed, e.g. "0.600000E+00"
};

inline std::vector<Example> examples() {
    std::vector<Example> out;
    const fs::path root = fs::path(VELDRAN_SOURCE_DIR) / "examples";
    for (const auto& e : fs::directory_iterator(root)) {
        if (!e.is_directory()) continue;
        const std::string report = read_file(e.path() / "answer.txt");
        std::smatch a, b;
        std::regex_search(report, a, std::regex(R"(= a = (\S+))"));
        std::regex_search(report, b, std::regex(R"(= b = (\S+))"));
        out.push_back({e.path().filename().string(), e.path(), a[1], b[1]});
    }
    std::sort(out.begin(), out.end(),
              [](const Example& x, const Example& y) { return x.name < y.name; });
    return out;
}

inline Example example(const std::string& name) {
    for (const Example& e : examples())
        if (e.name == name) return e;
    ADD_FAILURE() << "no example " << name;
    return {};
}

/// A fresh folder, removed with its content at the end of the test.
class Scratch {
  public:
    Scratch() {
        const auto* t = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ =
            fs::temp_directory_path() / ("veldran-study-test-" + std::string(t->test_suite_name()) +
                                         "-" + t->name() + "-" + std::to_string(::getpid()) +
                                         "-" + std::to_string(count_++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Scratch() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const fs::path& path() const { return path_; }
    /// Copies the three data files of an example here.
    void copy_problem(const Example& e) const {
        for (const char* f : {"PPROPS", "LAMINATE", "PLOADS"})
            fs::copy_file(e.dir / f, path_ / f, fs::copy_options::overwrite_existing);
    }
    /// Every name under the folder, for "nothing written".
    std::set<std::string> listing() const {
        std::set<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(path_))
            names.insert(fs::relative(e.path(), path_).string());
        return names;
    }

  private:
    fs::path path_;
    static inline int count_ = 0; ///< several scratch folders in one test
};

struct StudyRun {
    int status;
    std::string out, err;
};

/// veldran-study run in process.
inline StudyRun run_study(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = study_app::run(args, out, err);
    return {status, out.str(), err.str()};
}

/// The text of an SVG as a reader sees it, numeric character references
/// read (PLplot writes every character as one).
inline std::string decoded(const std::string& html) {
    std::string out;
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (html.compare(i, 3, "&#x") == 0) {
            const std::size_t end = html.find(';', i);
            out += char(std::stoi(html.substr(i + 3, end - i - 3), nullptr, 16));
            i = end;
        } else {
            out += html[i];
        }
    }
    return out;
}

/// The usual leading options for an example.
inline std::vector<std::string> on(const Example& e, std::vector<std::string> rest) {
    std::vector<std::string> args = {"--dir", e.dir.string(), "--length", e.a, "--width", e.b};
    args.insert(args.end(), rest.begin(), rest.end());
    return args;
}

} // namespace veldran::study_testing
