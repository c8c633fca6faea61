/*
 * Draws simulator runs as one SVG picture of stacked panels with the same hours axis. The header
 * goes out first; a Drawing then finds the longest run and adds the panels from top to bottom and
 * the legend. Each panel takes its largest value over all runs, so that their lines share one
 * scale. Elements go straight to the stream and later ones paint over earlier ones, which is why
 * the grid comes before the lines. A run's index picks its stroke in both the panels and the
 * legend.
 */
#include "app/sim/ProgressChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

namespace {

constexpr int kWidth = 960;
constexpr int kPanelHeight = 230;
// The margins hold text: headings at the top, value labels at the left, the legend at the right.
// The gap takes one panel's hour labels and the next one's title.
constexpr int kLeft = 80, kRight = 150, kTop = 80, kGap = 60;
constexpr int kPlotWidth = kWidth - kLeft - kRight;
constexpr int kPlotHeight = kPanelHeight - kGap;
// Colour and dash per policy, so that a line lying on another still shows.
constexpr const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b"};
constexpr const char* kDashes[] = {"none", "9 5", "3 4", "12 4 3 4"};

// Colours repeat after six runs and dashes after four, so the same pair comes back only after
// twelve.
std::string stroke(size_t i) {
    return std::string("stroke=\"") + kColours[i % std::size(kColours)] + "\" stroke-dasharray=\"" +
           kDashes[i % std::size(kDashes)] + "\"";
}

struct Axis {
    double top = 1;   // the value at the top of the panel (the bottom is 0)
    double step = 1;  // between labelled lines
};

// A step of 1, 2 or 5 times a power of ten that cuts `range` into at most `most` parts.
double niceStep(double range, int most) {
    // The floor on the range keeps log10 away from zero when all values are 0.
    const double raw = std::max(range, 1e-9) / most;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // For a range of 37 in 5 parts, raw is 7.4 and power is 1: 1, 2 and 5 are too small, so the
    // step is 10.
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) return m * power;
    return 10 * power;
}

// A largest value of 37 gives steps of 10 and a top of 40. When nothing is above 0, step and top
// are both 1, so that dividing by the top stays valid.
Axis axisFor(double largest, bool whole) {
    Axis a;
    a.step = niceStep(largest, 5);
    if (whole) a.step = std::max(1.0, std::round(a.step));
    a.top = std::max(a.step, std::ceil(largest / a.step) * a.step);
    return a;
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

struct Panel {
    const char* title;
    std::function<double(const ProgressRow&)> value;
    bool logScale;
};

class Drawing {
public:
    Drawing(std::ostream& out, const std::vector<SimTrace>& runs) : out_(out), runs_(runs) {
        // The last row stands for the run's length, so rows must be in order of minutes.
        for (const SimTrace& r : runs)
            if (!r.rows.empty()) hours_ = std::max(hours_, r.rows.back().minute / 60.0);
        // Positions are divided by hours_, so it must not stay 0.
        if (hours_ <= 0) hours_ = 1;
    }

    void panel(int index, const Panel& p) {
        const int y0 = kTop + index * kPanelHeight;
        double largest = 0;
        for (const SimTrace& r : runs_)
            for (const ProgressRow& row : r.rows) largest = std::max(largest, p.value(row));
        const Axis ay = axisFor(largest, true);
        out_ << "<text x=\"" << kLeft << "\" y=\"" << y0 - 12 << "\" class=\"title\">" << p.title << "</text>\n";
        out_ << "<rect x=\"" << kLeft << "\" y=\"" << y0 << "\" width=\"" << kPlotWidth << "\" height=\"" << kPlotHeight
             << "\" class=\"frame\"/>\n";
        for (double v = 0; v <= ay.top + 1e-9; v += ay.step) {
            // SVG's y grows downwards: 0 lands on the panel's bottom edge and ay.top on y0.
            const double y = y0 + kPlotHeight * (1 - v / ay.top);
            out_ << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + kPlotWidth << "\" y1=\"" << y << "\" y2=\"" << y
                 << "\" class=\"grid\"/>\n";
            out_ << "<text x=\"" << kLeft - 8 << "\" y=\"" << y + 4 << "\" class=\"ylabel\">";
            // Values on a log panel are already exponents, so the line at 3 is labelled ten to the
            // third.
            if (p.logScale)
                out_ << "10<tspan dy=\"-6\" font-size=\"10\">" << number(v) << "</tspan>";
            else
                out_ << number(v);
            out_ << "</text>\n";
        }
        hoursAxis(y0 + kPlotHeight);
        for (size_t i = 0; i < runs_.size(); ++i) line(runs_[i], p, ay, y0, stroke(i));
    }

    void legend() {
        for (size_t i = 0; i < runs_.size(); ++i) {
            const int y = kTop + 10 + static_cast<int>(i) * 22;  // beside the first panel
            const int x = kLeft + kPlotWidth + 20;
            out_ << "<line x1=\"" << x << "\" x2=\"" << x + 24 << "\" y1=\"" << y << "\" y2=\"" << y << "\" "
                 << stroke(i) << " stroke-width=\"3\"/>\n";
            out_ << "<text x=\"" << x + 30 << "\" y=\"" << y + 5 << "\">" << runs_[i].policy << "</text>\n";
        }
    }

private:
    void hoursAxis(int yBottom) {
        const double step = niceStep(hours_, 10);
        // The axis ends at hours_ itself, not at a round number: 1.5 hours gives steps of 0.2 and
        // a last label at 1.4. The slack keeps a label at the very end when the added steps drift
        // just past it.
        for (double h = 0; h <= hours_ + 1e-9; h += step) {
            const double x = kLeft + kPlotWidth * h / hours_;
            out_ << "<line x1=\"" << x << "\" x2=\"" << x << "\" y1=\"" << yBottom << "\" y2=\"" << yBottom + 5
                 << "\" class=\"tick\"/>\n";
            out_ << "<text x=\"" << x << "\" y=\"" << yBottom + 18 << "\" class=\"xlabel\">" << number(h)
                 << " h</text>\n";
        }
    }

    void line(const SimTrace& run, const Panel& p, const Axis& ay, int y0, const std::string& look) {
        if (run.rows.empty()) return;
        out_ << "<polyline fill=\"none\" " << look << " stroke-width=\"2\" points=\"";
        char buf[48];
        for (const ProgressRow& row : run.rows) {
            const double x = kLeft + kPlotWidth * (row.minute / 60.0) / hours_;
            const double y = y0 + kPlotHeight * (1 - p.value(row) / ay.top);
            std::snprintf(buf, sizeof buf, "%.1f,%.1f ", x, y);
            out_ << buf;
        }
        out_ << "\"/>\n";
    }

    std::ostream& out_;
    // Only a reference: the runs must outlive the drawing.
    const std::vector<SimTrace>& runs_;
    double hours_ = 0;
};

}  // namespace

void ProgressChart::write(std::ostream& out, const std::vector<SimTrace>& runs) {
    const Panel panels[] = {
        {"Boss level", [](const ProgressRow& r) { return static_cast<double>(r.bossLevel); }, false},
        {"Rebirths", [](const ProgressRow& r) { return static_cast<double>(r.rebirths); }, false},
        {"Coins (log scale)", [](const ProgressRow& r) { return ProgressRow::log10(r.coins); }, true},
    };
    const int height = kTop + static_cast<int>(std::size(panels)) * kPanelHeight;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << kWidth << ' ' << height
        << "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"13\">\n"
        << "<style>.title{font-size:15px;font-weight:bold}.frame{fill:none;stroke:#444}.grid{stroke:#ddd}"
           ".tick{stroke:#444}.ylabel{text-anchor:end}.xlabel{text-anchor:middle}</style>\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << kLeft << "\" y=\"30\" font-size=\"18\">Progress over hours of play</text>\n";
    Drawing d(out, runs);
    for (size_t i = 0; i < std::size(panels); ++i) d.panel(static_cast<int>(i), panels[i]);
    d.legend();
    out << "</svg>\n";
}
