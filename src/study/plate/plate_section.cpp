#include "study/plate/plate_section.h"

#include <cstdio>
#include <filesystem>

#include "study/core/density.h"
#include "study/core/error.h"
#include "study/core/format.h"
#include "study/page/figures.h"
#include "study/page/html.h"

namespace veldran::plate {

namespace {

constexpr int GRID = 21; // shading points per side, as the check's shapes

std::string g(double v) {
    return study::format(v, study::significant(6));
}

bool has_density(const study::Problem& p) {
    std::error_code ec;
    const std::filesystem::path f = study::default_density_path(p);
    return std::filesystem::exists(f, ec) || std::filesystem::is_symlink(f, ec);
}

/// The plate to scale in a 320 × 240 box with each edge drawn as its kind:
/// S a line with hinge marks, C a thick line with hatching outside, F dashed.
std::string edges_svg(const mechanics::Plate& p) {
    const double W = 320, H = 240, mx = 80, my = 40; // room for the labels
    const double s = std::min((W - 2 * mx) / p.a, (H - 2 * my) / p.b);
    const double w = p.a * s, h = p.b * s, x0 = (W - w) / 2, y0 = (H - h) / 2;
    // edge k from (x1, y1) to (x2, y2), outward normal (nx, ny); y upward
    struct Line {
        double x1, y1, x2, y2, nx, ny;
        const char* name;
    };
    const Line L[4] = {{x0, y0 + h, x0, y0, -1, 0, "x = 0"},
                       {x0, y0 + h, x0 + w, y0 + h, 0, 1, "y = 0"},
                       {x0 + w, y0 + h, x0 + w, y0, 1, 0, "x = a"},
                       {x0, y0, x0 + w, y0, 0, -1, "y = b"}};
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 320 240\" "
                      "role=\"img\" aria-label=\"the plate and its edges\">\n"
                      "<rect x=\"" +
                      g(x0) + "\" y=\"" + g(y0) + "\" width=\"" + g(w) + "\" height=\"" + g(h) +
                      "\" fill=\"#eef3f8\"/>\n";
    for (std::size_t k = 0; k < 4; ++k) {
        const Line& l = L[k];
        const mechanics::Edge e = p.edges[k];
        const char* letter = e == mechanics::Edge::S ? "S" : e == mechanics::Edge::C ? "C" : "F";
        const std::string line = "<line x1=\"" + g(l.x1) + "\" y1=\"" + g(l.y1) + "\" x2=\"" +
                                 g(l.x2) + "\" y2=\"" + g(l.y2) + "\" stroke=\"#222\" ";
        if (e == mechanics::Edge::F) {
            svg += line + "stroke-width=\"1.5\" stroke-dasharray=\"6 4\"/>\n";
        } else {
            svg += line + "stroke-width=\"" + (e == mechanics::Edge::C ? "4" : "2") + "\"/>\n";
            // marks outside the edge: short hatches (C) or small circles (S)
            for (int i = 1; i < 8; ++i) {
                const double t = i / 8.0, px = l.x1 + t * (l.x2 - l.x1),
                             py = l.y1 + t * (l.y2 - l.y1);
                if (e == mechanics::Edge::C)
                    svg += "<line x1=\"" + g(px) + "\" y1=\"" + g(py) + "\" x2=\"" +
                           g(px + 8 * l.nx + 5 * l.ny) + "\" y2=\"" + g(py + 8 * l.ny + 5 * l.nx) +
                           "\" stroke=\"#222\" stroke-width=\"1\"/>\n";
                else
                    svg += "<circle cx=\"" + g(px + 4 * l.nx) + "\" cy=\"" + g(py + 4 * l.ny) +
                           "\" r=\"3\" fill=\"none\" stroke=\"#222\"/>\n";
            }
        }
        const double cx = (l.x1 + l.x2) / 2 + 16 * l.nx, cy = (l.y1 + l.y2) / 2 + 20 * l.ny + 4;
        const char* anchor = l.nx < 0 ? "end" : l.nx > 0 ? "start" : "middle";
        svg += "<text x=\"" + g(cx) + "\" y=\"" + g(cy) + "\" text-anchor=\"" + anchor +
               "\" font-size=\"12\" font-family=\"sans-serif\">" + letter + " (" + l.name +
               ")</text>\n";
    }
    svg += "</svg>\n";
    return svg;
}

std::string shape_svg(const mechanics::Plate& p, const mechanics::Shape& s,
                      const std::string& title, bool mode) {
    const Eigen::VectorXd x = Eigen::VectorXd::LinSpaced(GRID, 0.0, p.a),
                          y = Eigen::VectorXd::LinSpaced(GRID, 0.0, p.b);
    Eigen::MatrixXd w = mechanics::values(p, s, x, y);
    if (mode && w.cwiseAbs().maxCoeff() > 0) w /= w.cwiseAbs().maxCoeff();
    figures::ContourFigure f;
    f.title = title;
    f.xlabel = "x (m)";
    f.ylabel = "y (m)";
    f.bar_label = mode ? "w / max |w|" : "w (m)";
    f.nodal_lines = mode;
    f.x.assign(x.begin(), x.end());
    f.y.assign(y.begin(), y.end());
    for (Eigen::Index i = 0; i < x.size(); ++i)
        for (Eigen::Index j = 0; j < y.size(); ++j) f.z.push_back(w(i, j));
    f.width = 480;
    f.height = std::clamp(150.0 + 320.0 * p.b / p.a, 260.0, 480.0);
    return figures::contour_svg(f);
}

std::string row(const std::vector<std::string>& figures) {
    std::string h = "<div style=\"display:flex;flex-wrap:wrap;gap:1em\">\n";
    for (const std::string& f : figures)
        h += "<div style=\"flex:1 1 16em;min-width:0\">\n" + f + "</div>\n";
    return h + "</div>\n";
}

} // namespace

bool section_wanted(const study::Problem& p, bool edges_given) {
    return edges_given || has_density(p);
}

std::optional<page::Section> plate_section(const study::Problem& p, Options o) {
    if (has_density(p)) {
        const std::string file = study::default_density_path(p);
        const study::Densities d = study::read_densities(file, file, p.materials.NMAT);
        o.mass = study::areal_mass(p.stack, p.materials, d, file);
        o.modes = 3;
        o.density_source = "DENSITY file";
    }
    o.buckling_modes = 3;
    const std::string title = "The plate with its own edges";
    std::string html = "<p>Rayleigh&ndash;Ritz, classical plate theory, edges " +
                       mechanics::edge_letters(o.edges) +
                       " in the order x = 0, y = 0, x = a, y = b (S simply supported, C "
                       "clamped, F free).</p>\n";
    Analysis a;
    try {
        a = analyse(p, o);
    } catch (const study::StudyError& e) {
        return page::Section{"plate", title,
                             html + "<p><strong>" + page::escape(e.what()) + "</strong></p>\n"};
    }
    const mechanics::Study& s = a.study;
    std::vector<std::string> first{page::figure(
        edges_svg(a.plate), "plate-edges-",
        a.plate.unsymmetric ? "Unsymmetric stack: u, v solved beside w" : "The plate to scale")};
    if (a.deflection)
        first.push_back(
            page::figure(shape_svg(a.plate, s.deflection.shape, "Deflection", false), "plate-w-",
                         "centre w = " + g(s.deflection.centre) +
                             " m, largest |w| = " + g(std::abs(s.deflection.peak.w)) + " m"));
    html += row(first);
    if (a.buckling) {
        html += "<p>Buckling of held + &lambda;&middot;pattern, &lambda; scaling " +
                page::escape(a.lambda_scales) + ": the first " + std::to_string(o.buckling_modes) +
                " modes of each sign.</p>\n";
        for (const auto& [sign, criticals] : {std::pair{"positive", &s.buckling.positives},
                                              std::pair{"negative", &s.buckling.negatives}}) {
            std::vector<std::string> modes;
            for (std::size_t k = 0; k < criticals->size(); ++k) {
                const mechanics::Critical& c = (*criticals)[k];
                const std::string what =
                    a.thermal ? "temperature change " + g(c.lambda) : "lambda = " + g(c.lambda);
                const std::string name =
                    std::string("Buckling, ") + sign + ", mode " + std::to_string(k + 1);
                modes.push_back(
                    page::figure(shape_svg(a.plate, c.mode, name, true),
                                 std::string("plate-b") + sign[0] + std::to_string(k + 1) + "-",
                                 what + ": Nxx = " + g(c.state.Nx) + ", Nyy = " + g(c.state.Ny) +
                                     ", Nxy = " + g(c.state.Nxy) + " N/m"));
            }
            if (!modes.empty()) html += row(modes);
        }
    }
    if (a.modes > 0) {
        std::vector<std::string> modes;
        modes.reserve(s.vibration.modes.size());
        for (std::size_t k = 0; k < s.vibration.modes.size(); ++k)
            modes.push_back(page::figure(shape_svg(a.plate, s.vibration.modes[k].mode,
                                                   "Vibration mode " + std::to_string(k + 1), true),
                                         "plate-m" + std::to_string(k + 1) + "-",
                                         g(s.vibration.modes[k].hertz) + " Hz"));
        html += "<p>Free vibration, &rho;h = " + g(a.mass) + " kg/m&sup2; (from DENSITY)" +
                (s.vibration.rigid > 0
                     ? "; " + std::to_string(s.vibration.rigid) + " rigid-body modes left out"
                     : std::string()) +
                ".</p>\n" + row(modes);
    }
    std::string sizes;
    for (int n : s.sizes) sizes += (sizes.empty() ? "" : ", ") + std::to_string(n);
    html += "<p>Basis sizes tried (functions per direction): " + sizes +
            (s.ceiling_reached ? "; the size ceiling came before convergence." : ".") + "</p>\n";
    return page::Section{"plate", title, html};
}

} // namespace veldran::plate
