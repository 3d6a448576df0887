// The report's number and text forms against the methods they replace, on the same
// items side by side (reported, not targeted: they show where a lab run's time went):
//  - number(x, w, d) of stored quantities against glibc's %.119Le expansion;
//  - a report's lines to cp1251 against one iconv call per line.
#include "bench/Figures.h"
#include "labs/Lab.h"
#include "labs/LabRun.h"
#include "numeric/Real.h"
#include "report/Cp1251.h"
#include "report/Format.h"
#include "support/ReferenceForms.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fatigue::bench {
namespace {

struct NumberItem {
    Ext x;
    int width, decimals;
};

// Stored quantities from 10^-3 to 10^6 with the widths and decimals reports use.
std::vector<NumberItem> NumberItems()
{
    std::mt19937 random(5);
    std::vector<NumberItem> items;
    for (int i = 0; i < 2000; ++i) {
        const Ext x = Real(std::pow(10.0L, static_cast<long double>(random() % 9000) / 1000 - 3)).value();
        items.push_back({random() % 5 ? x : -x, 1 + static_cast<int>(random() % 17), static_cast<int>(random() % 5)});
    }
    return items;
}

void BM_NumberForms(benchmark::State& state)
{
    const std::vector<NumberItem> items = NumberItems();
    std::vector<double> ours, former;
    PairedSampler sampler;
    for (auto _ : state) {
        sampler.sample(
            [&] {
                for (const NumberItem& item : items) {
                    std::string text = FormatFixed(item.x, item.width, item.decimals);
                    benchmark::DoNotOptimize(text);
                }
            },
            [&] {
                for (const NumberItem& item : items) {
                    std::string text = testing_support::FormatFixedReference(item.x, item.width, item.decimals);
                    benchmark::DoNotOptimize(text);
                }
            },
            ours, former);
        state.SetIterationTime(ours.back() / 1000);
    }
    // Per number, in microseconds.
    for (double* samples : {ours.data(), former.data()})
        for (size_t i = 0; i < ours.size(); ++i)
            samples[i] *= 1000.0 / static_cast<double>(items.size());
    Record(Paired("number forms of 2000 stored quantities, against the %.119Le expansion", "us", ours, former, 0));
}

// The lines of the Lab 1 report at the defaults, as the UTF-8 texts the labs write.
std::vector<std::string> ReportTexts()
{
    std::unique_ptr<Lab> lab = CreateLab(1);
    lab->form().activate();
    lab->form().close();
    const std::string name = RunLab(*lab, {"Иванов", "3-41"});
    std::ifstream in(name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::vector<std::string> lines;
    const std::string text = FromCp1251(bytes.str());
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

void BM_Cp1251(benchmark::State& state)
{
    const std::vector<std::string> lines = ReportTexts();
    std::vector<double> ours, former;
    PairedSampler sampler;
    for (auto _ : state) {
        sampler.sample(
            [&] {
                for (const std::string& line : lines) {
                    std::string bytes = ToCp1251(line);
                    benchmark::DoNotOptimize(bytes);
                }
            },
            [&] {
                for (const std::string& line : lines) {
                    std::string bytes = testing_support::ToCp1251Reference(line);
                    benchmark::DoNotOptimize(bytes);
                }
            },
            ours, former);
        state.SetIterationTime(ours.back() / 1000);
    }
    for (double* samples : {ours.data(), former.data()})
        for (size_t i = 0; i < ours.size(); ++i)
            samples[i] *= 1000.0 / static_cast<double>(lines.size());
    Record(Paired("cp1251 of the Lab 1 report's lines, against one iconv call per line", "us", ours, former, 0));
}

} // namespace

void RegisterForms()
{
    benchmark::RegisterBenchmark("forms/numbers", BM_NumberForms)->MinTime(0.5)->UseManualTime();
    benchmark::RegisterBenchmark("forms/cp1251", BM_Cp1251)->MinTime(0.5)->UseManualTime();
}

} // namespace fatigue::bench
