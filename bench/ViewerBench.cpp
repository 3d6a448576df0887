// Growth of the viewer's costs with the report's length: loading a synthetic report
// of n lines into a viewer (TViewForm::load) and printing it onto a PDF printer
// (TViewForm::printTo), for n = 100, 1000 and 10000. The figures compare the cost
// per line at 10n with that at n.
#include "bench/Application.h"
#include "bench/Figures.h"
#include "labs/Lab.h"
#include "labs/LabRun.h"
#include "labs/LabTable.h"
#include "shell/ResultViewer.h"

#include <QApplication>
#include <QPrinter>
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fatigue::bench {
namespace {

constexpr int kSizes[] = {100, 1000, 10000};
// Linear growth keeps the cost per line level from one decade to the next; a cost
// quadratic in n would multiply it by 10. Qt's text document keeps its blocks in a
// balanced tree, so loading costs a * n + b * n * log n, and memory beyond the caches
// adds a little more per line: a rise of up to half per decade still counts as linear.
constexpr double kLinear = 1.5;

// The lines of a real report (the first lab's, at the defaults), as cp1251 bytes.
std::vector<std::string> ReportLines()
{
    for (const LabEntry& entry : LabTable()) {
        std::unique_ptr<Lab> lab = entry.create();
        lab->form().activate();
        lab->form().close();
        const std::string name = RunLab(*lab, {"Ivanov", "3-11"});
        std::ifstream in(name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::vector<std::string> lines;
        std::string text = bytes.str();
        for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        if (!lines.empty())
            return lines;
    }
    return {"          synthetic report line 0123456789"};
}

// A report of n lines: the real report's lines over and over, CR LF after each.
std::string WriteSynthetic(int n, const std::vector<std::string>& lines)
{
    const std::string name = "synthetic_" + std::to_string(n) + ".res";
    std::ofstream out(name, std::ios::binary);
    for (int i = 0; i < n; ++i)
        out << lines[i % lines.size()] << "\r\n";
    return name;
}

void BM_ViewerGrowth(benchmark::State& state)
{
    BenchApplication();
    const std::vector<std::string> lines = ReportLines();
    std::map<int, std::string> files;
    for (int n : kSizes)
        files[n] = WriteSynthetic(n, lines);
    std::map<int, std::vector<double>> load, print;
    try {
        for (auto _ : state) {
            double total = 0;
            for (int n : kSizes) {
                auto viewer = std::make_unique<gui::TViewForm>();
                QString error;
                double t0 = NowMs();
                if (!viewer->load(QString::fromStdString(files[n]), &error))
                    throw std::runtime_error(error.toStdString());
                double t1 = NowMs();
                load[n].push_back((t1 - t0) * 1000 / n);
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(QString::fromStdString(files[n] + ".pdf"));
                t0 = NowMs();
                if (!viewer->printTo(printer, &error))
                    throw std::runtime_error(error.toStdString());
                t1 = NowMs();
                print[n].push_back((t1 - t0) * 1000 / n);
                total += t1 - t0;
            }
            state.SetIterationTime(total / 1000);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        RecordMissing("viewer growth", e.what());
        return;
    }
    for (auto [what, costs] : {std::pair{"viewer load", &load}, std::pair{"printing to PDF", &print}})
        for (size_t i = 1; i < std::size(kSizes); ++i) {
            const int small = kSizes[i - 1], large = kSizes[i];
            Record(Paired(std::string(what) + ", cost per line at " + std::to_string(large) + " against " +
                              std::to_string(small) + " lines",
                          "us/line", (*costs)[large], (*costs)[small], kLinear));
        }
}

} // namespace

void RegisterViewer()
{
    benchmark::RegisterBenchmark("viewer/load_and_print_growth", BM_ViewerGrowth)
        ->Iterations(7)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace fatigue::bench
