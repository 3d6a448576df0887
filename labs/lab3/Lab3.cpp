/*
 * Computes how many load cycles plates with open, sleeved, bolted or riveted holes last, from
 * power-law fatigue curves, at two typed stresses and at a fixed 90 MPa. The constructor binds the
 * typed stresses to the form. writeBody has evaluateLives fill the life arrays, then prints one
 * wide table and one small 90 MPa table for each of the three groups. chartWindow reads the same
 * arrays later and draws one chart per group, so it depends on a finished run. A specimen kind is
 * known only by its index, which ties together the curve constants, the row texts, the lives and
 * the chart titles.
 */
#include "labs/lab3/Lab3.h"

#include "labs/CutLine.h"
#include "numeric/CheckedMath.h"
#include "numeric/Faults.h"
#include "report/Format.h"

#include <string>

namespace fatigue {

namespace {

// Fatigue-curve constants of one specimen kind: exponent and coefficient.
struct Curve {
    // The life is C / Sigma^m, so C is formally the life at 1 MPa and a larger m makes the life
    // fall faster as the stress grows. The two belong together and have to be replaced as a pair.
    Real m, C;
};

// Plates with open holes or holes filled with 30ХГСА steel sleeves: open hole in
// Д16чТ and В95пчТ1, then sleeve in Д16чТ and В95пчТ1.
const Curve SleeveCurves[4] = {
    {3.1705L, 244650000000.0L},
    {1.9402L, 317890000.0L},
    {4.5131L, 976730000000000.0L},
    {2.9151L, 85266000000.0L},
};
// Д16АТ sheet with bolt-filled holes: no interference and no tightening, tightening,
// interference and tightening, interference only.
const Curve BoltCurves[4] = {
    {3.57L, 1947100000000.0L},
    {2.5879L, 83498900000.0L},
    {2.663L, 138120000000.0L},
    {3.9087L, 85902000000000.0L},
};
// Д16АТ sheet with open holes or rivet-filled holes of the two standards.
const Curve RivetCurves[3] = {
    {3.6581L, 6758000000000.0L},
    {4.833L, 17948000000000000.0L},
    {4.415L, 5853600000000000.0L},
};

// The leading cells of each row, in the order of SleeveCurves. A kind moved in one table has to
// move in the other and in the chart titles, since nothing but the index links them.
const char* const SleeveRows[4] = {
    "        |с отверст.  Д16чТ     4        -      ",
    "        |с отверст. В95пчТ1    4        -      ",
    "        |с втулкой   Д16чТ     12    1 ± 0.2   ",
    "        |с втулкой  В95пчТ1    12    1 ± 0.2   ",
};
// Same order as BoltCurves: the first figure is the interference in percent, the second the
// tightening, and a dash means none.
const char* const BoltRows[4] = {
    "        |    -           -          ",
    "        |    -          3.0         ",
    "        |   1.5         3.0         ",
    "        |   1.5          -          ",
};
// Same order as RivetCurves: the open hole first, then the two rivet standards.
const char* const RivetRows[3] = {
    "        |с отверст.        -           7.5    -    ",
    "        |с заклепк. 4-9 ОСТ1 34052-85   4   1 - 4  ",
    "        |с заклепк. 4-9 ОСТ1 34040-79       1 - 4  ",
};

const char* const Line18 = "        |—————————————————————|";

// The row of one kind at both entered stresses; `gap` blanks between the pairs. The
// Lg of each life is taken as its row is written; a life rounded to 0 has none.
void TwoStressRow(ResultFile& f, const char* head, Real N1, Real N2, int gap)
{
    // The arguments after the lambda are the part of the row that stands before this Lg. They
    // repeat the start of the full print below, so a change to the row's layout has to be made in
    // all three places.
    const Real LgN1 = ComputeOrCut(
        f, [&] { return Lg(N1); }, head, Fixed{N1, 8, 0}, Blanks{5});
    // Taken after LgN1 because the part of the row before this value already contains LgN1.
    const Real LgN2 = ComputeOrCut(
        f, [&] { return Lg(N2); }, head, Fixed{N1, 8, 0}, Blanks{5}, Fixed{LgN1, 5, 4}, Blanks{gap}, Fixed{N2, 8, 0},
        Blanks{4});
    f.print(head, Fixed{N1, 8, 0}, Blanks{5}, Fixed{LgN1, 5, 4}, Blanks{gap}, Fixed{N2, 8, 0}, Blanks{4},
            Fixed{LgN2, 5, 4}, " |");
}

// The small table of the lives at 90 MPa.
template <size_t n>
void Table90(ResultFile& f, const std::array<Real, n>& N90)
{
    f.print(Line18);
    f.print("        |         90          |");
    f.print(Line18);
    f.print("        |   N,цикл  |   LgN   |");
    f.print("        |———————————|—————————|");
    // The rows carry no name of the kind: row k belongs to row k of the wide table printed just
    // before, so both have to run through the kinds in the same order.
    for (size_t k = 0; k < n; ++k) {
        const Real LgN = ComputeOrCut(
            f, [&] { return Lg(N90[k]); }, "        |", Fixed{N90[k], 8, 0}, Blanks{5});
        f.print("        |", Fixed{N90[k], 8, 0}, Blanks{5}, Fixed{LgN, 5, 4}, "  |");
    }
    f.print(Line18);
}

} // namespace

// Power takes the exponent first, so this is C divided by Sigma to the power m. With m = 3.1705,
// halving the stress lengthens the life about 9 times (2^3.1705). The result is not rounded;
// evaluateLives does that.
Real PowerLawLife(Real Sigma, Real m, Real C) { return C / Power(m, Sigma); }

// The field names matter beyond the form: writeBody fetches the typed texts by "Edit2" and
// "Edit3", so renaming a field means changing it there too.
Lab3::Lab3() : Lab(3)
{
    form_.width = 331;
    form_.height = 151;
    form_.addText("Edit1", "№ п/п", "1");
    // One label between the two fields serves both.
    form_.addReal("Edit2", "Gо, МПа", Sigma_01, "184").usual = UsualValues{100, 200};
    form_.addReal("Edit3", "Gо, МПа", Sigma_02, "130").usual = UsualValues{100, 200};
    form_.shareLabel("Edit2", "Edit3", LabelPlace::Between);
}

// The lives of every kind at the three stresses, rounded to hundreds; one pass
// handles both four-row tables.
void Lab3::evaluateLives()
{
    // Not an input: it is set on each run, and chartWindow later uses it as the height of the
    // third point of every curve.
    Sigma_03 = 90;
    // Rounding comes before any Lg is taken, so the report and the charts both show the Lg of the
    // rounded life. For the open hole in Д16чТ at 90 MPa, 244650000000 / 90^3.1705 is about
    // 155819, kept as 155800, whose Lg is 5.1926.
    auto life = [](Real Sigma, const Curve& c) { return RoundToHundreds(PowerLawLife(Sigma, c.m, c.C)); };
    for (int k = 0; k < 4; ++k) {
        NSleeve1[k] = life(Sigma_01, SleeveCurves[k]);
        NSleeve2[k] = life(Sigma_02, SleeveCurves[k]);
        NSleeve90[k] = life(Sigma_03, SleeveCurves[k]);
        NBolt1[k] = life(Sigma_01, BoltCurves[k]);
        NBolt2[k] = life(Sigma_02, BoltCurves[k]);
        NBolt90[k] = life(Sigma_03, BoltCurves[k]);
    }
    // The rivet group has three kinds, not four, so it cannot share the loop above.
    for (int k = 0; k < 3; ++k) {
        NRivet1[k] = life(Sigma_01, RivetCurves[k]);
        NRivet2[k] = life(Sigma_02, RivetCurves[k]);
        NRivet90[k] = life(Sigma_03, RivetCurves[k]);
    }
}

// The typed stresses are echoed before anything is computed; the lives must then be ready before
// the first table, as every table only reads the arrays.
void Lab3::writeBody(ResultFile& f)
{
    // The column heads name the stresses as typed.
    const std::string& text1 = form_.textOf("Edit2");
    const std::string& text2 = form_.textOf("Edit3");
    f.print("         Sigma_0=", text1, "МПа ");
    f.print("         Sigma_0=", text2, "МПа ");

    evaluateLives();

    // Sleeves.
    f.print("             Результаты расчета циклической долговечности пластин со свободными");
    f.print("             и заполненными втулками из стали 30ХГСА незагруженными отверстиями");
    f.print("        |———————————————————————————————————————————————————————————————————————————————|");
    f.print("        |Тип       |Материал|B/d   |Радиаль- |   Расчет циклической долговечности       |");
    f.print("        |образца-  |образца |или   |ный натяг|        при Sigma_maxбр, МПа равных       |");
    f.print("        |пластины  |        |do, мм|в соеди- |——————————————————————————————————————————|");
    // The blanks are counted for a three-character text: 9 + 3 + 9 = 21 for the first stress,
    // which equals its two columns below with the bar between them (11 + 1 + 9). A longer text
    // moves the bars after it to the right.
    f.print("        |          |        |      |нении, % |         ", text1, "         |        ", text2,
            "         |");
    f.print("        |          |        |      |         |——————————————————————————————————————————|");
    f.print("        |          |        |      |         |   N,цикл  |   LgN   |  N,цикл  |   LgN   |");
    f.print("        |——————————|————————|——————|—————————|———————————|—————————|——————————|—————————|");
    for (int k = 0; k < 4; ++k)
        TwoStressRow(f, SleeveRows[k], NSleeve1[k], NSleeve2[k], 3);
    f.print("        |———————————————————————————————————————————————————————————————————————————————|");
    Table90(f, NSleeve90);

    // Bolts.
    f.print("             Результаты расчета циклической долговечности пластин со свободными");
    f.print("              из листа Д16АТ с заполненными болтами ОСТ1 34103-80,");
    f.print("                              незагруженными отверстиями");
    f.print("        |————————————————————————————————————————————————————————————————————|");
    f.print("        |Радиаль- |Осевая затяжка |   Расчет циклической долговечности       |");
    f.print("        |ный натяг|гаек, соответ- |        при Sigma_maxбр, МПа равных       |");
    f.print("        |в соеди- |ствующая кру-  |——————————————————————————————————————————|");
    f.print("        |нении, % |щему моменту,  |         ", text1, "         |        ", text2, "         |");
    f.print("        |         |даН м          |——————————————————————————————————————————|");
    f.print("        |         |               |   N,цикл  |   LgN   |  N,цикл  |   LgN   |");
    f.print("        |———————— |———————————————|———————————|—————————|——————————|—————————|");
    for (int k = 0; k < 4; ++k)
        TwoStressRow(f, BoltRows[k], NBolt1[k], NBolt2[k], 3);
    f.print("        |————————————————————————————————————————————————————————————————————|");
    Table90(f, NBolt90);
    for (int i = 0; i < 18; ++i)
        f.print();

    // Rivets.
    f.print("             Результаты расчета циклической долговечности пластин из листа Д16АТ");
    f.print("             со свободными и заполненными заклепками незагруженными отверстиями");
    f.print("        |——————————————————————————————————————————————————————————————————————————————————|");
    f.print("        |Тип       |Тип или материал |B/d |Радиа- |  Расчет циклической долговечности      |");
    f.print("        |образца-  |крепежного       |или |льный  |        при Sigma_maxбр, МПа равных     |");
    f.print("        |пластины  |элемента         |do, |натяг в|————————————————————————————————————————|");
    f.print("        |          |(втулки)         |мм  |соеди- |        ", text1, "        |        ", text2,
            "         |");
    f.print("        |          |                 |    |нении, |————————————————————————————————————————|");
    f.print("        |          |                 |    |%      |  N,цикл  |   LgN   | N,цикл  |   LgN   |");
    f.print("        |——————————|—————————————————|————|———————|——————————|—————————|—————————|—————————|");
    // The life columns of this table are one character narrower than in the other two, hence the
    // gap of 2 instead of 3.
    for (int k = 0; k < 3; ++k)
        TwoStressRow(f, RivetRows[k], NRivet1[k], NRivet2[k], 2);
    f.print("        |——————————————————————————————————————————————————————————————————————————————————|");
    Table90(f, NRivet90);
}

// Needs the lives and Sigma_03 left by evaluateLives, so writeBody has to run first. The method is
// const and changes none of them.
ChartWindow Lab3::chartWindow() const
{
    // The window's own Lg arrays, recomputed from the kept lives on every activation.
    std::array<Real, 4> LgNSleeve1{}, LgNSleeve2{}, LgNSleeve90{}, LgNBolt1{}, LgNBolt2{}, LgNBolt90{};
    std::array<Real, 3> LgNRivet1{}, LgNRivet2{}, LgNRivet90{};
    for (int k = 0; k < 4; ++k) {
        // Lg is called directly here, without ComputeOrCut, because there is no report row to cut
        // short.
        LgNSleeve1[k] = Lg(NSleeve1[k]);
        LgNSleeve2[k] = Lg(NSleeve2[k]);
        LgNSleeve90[k] = Lg(NSleeve90[k]);
        LgNBolt1[k] = Lg(NBolt1[k]);
        LgNBolt2[k] = Lg(NBolt2[k]);
        LgNBolt90[k] = Lg(NBolt90[k]);
    }
    for (int k = 0; k < 3; ++k) {
        LgNRivet1[k] = Lg(NRivet1[k]);
        LgNRivet2[k] = Lg(NRivet2[k]);
        LgNRivet90[k] = Lg(NRivet90[k]);
    }

    // One curve: its three points at the stresses the dialog holds now and at 90 MPa.
    auto fillSeriesRow = [this](Series& s, const Real* A, const Real* B, const Real* C, int i, std::string title) {
        s.points.clear();
        s.title = std::move(title);
        // The life goes on the horizontal axis as its Lg and the stress on the vertical one; i
        // selects the kind in all three arrays.
        s.points.emplace_back(static_cast<double>(A[i]), static_cast<double>(Sigma_01));
        s.points.emplace_back(static_cast<double>(B[i]), static_cast<double>(Sigma_02));
        s.points.emplace_back(static_cast<double>(C[i]), static_cast<double>(Sigma_03));
    };
    // Builds an empty chart with its series already created, so that fillSeriesRow can fill them
    // by index. nSeries must not exceed 4, the number of markers.
    auto chart = [](int y, std::string title, double bottomMax, int nSeries) {
        Chart c;
        c.title = std::move(title);
        c.x = 0;
        c.y = y;
        c.width = 513;
        c.height = 177;
        // Only the upper end differs between charts. The longest life at 90 MPa has an Lg of about
        // 6.30 among the bolts but 6.81 among the rivets (4.833 and 17948000000000000), so the
        // rivet chart goes up to 7 instead of 6.5.
        c.bottom = {.title = "LgN", .min = 3.9, .max = bottomMax, .decimals = 4};
        // The limits are constants and do not follow the input: 90 is the fixed third stress and
        // 184 the default of the first field.
        c.left = {.title = "Sigma_бр, МПа", .min = 90, .max = 184, .decimals = kAsTyped};
        const Marker markers[4] = {Marker::Rectangle, Marker::Circle, Marker::TriangleUp, Marker::Diamond};
        c.series.resize(nSeries);
        for (int i = 0; i < nSeries; ++i)
            c.series[i].marker = markers[i];
        return c;
    };

    ChartWindow w;
    w.width = 515;
    w.height = 605;
    w.buttonsAtLeft = true;
    // Opened at its own place towards the top left of the screen, not centred.
    w.centred = false;
    w.left = 200;
    w.top = 60;

    Chart c1 = chart(0,
                     std::string("Кривые усталости пласин со свободными и") + "\n" +
                         "заполненными втулками из стали 30ХГСА" + "\n" + "незагруженными отверстиями",
                     6.5, 4);
    // Titles in the order of SleeveCurves, as the loop pairs title i with the lives of kind i.
    const char* const sleeveTitles[4] = {"Д16чТ с отверстием", "В95пчТ1 с отверстием", "Д16чТ с втулкой",
                                         "В95пчТ1 с втулкой"};
    for (int i = 0; i < 4; ++i)
        fillSeriesRow(c1.series[i], LgNSleeve1.data(), LgNSleeve2.data(), LgNSleeve90.data(), i, sleeveTitles[i]);
    w.charts.push_back(std::move(c1));

    // Each chart starts where the one above ends: the tops are 0, 177 and 354 for a height of 177.
    // The last ends at 531, within the window height of 605, so a new chart height means new tops
    // as well.
    Chart c2 = chart(177,
                     std::string("Кривые усталости пластин из листа Д16АТ с") + "\n" +
                         "заполненными болтами ОСТ1 34103-80," + "\n" + "незагруженными отверстиями",
                     6.5, 4);
    const char* const boltTitles[4] = {"без натяга и затяжки", "с затяжкой", "с натягом и затяжкой", "с натягом"};
    for (int i = 0; i < 4; ++i)
        fillSeriesRow(c2.series[i], LgNBolt1.data(), LgNBolt2.data(), LgNBolt90.data(), i, boltTitles[i]);
    w.charts.push_back(std::move(c2));

    Chart c3 = chart(354,
                     std::string("Кривые усталости пласин из листа Д16АТ со") + "\n" +
                         "свободными и заполненными заклепками" + "\n" + "незагруженными отверстиями",
                     7, 3);
    // Three titles for three series; the loop bound, the last argument of chart and the size of
    // the rivet arrays have to agree.
    const char* const rivetTitles[3] = {"с отверстием", "с закл. 4-9 ОСТ1 34052-85", "с закл. 4-9 ОСТ1 34040-79"};
    for (int i = 0; i < 3; ++i)
        fillSeriesRow(c3.series[i], LgNRivet1.data(), LgNRivet2.data(), LgNRivet90.data(), i, rivetTitles[i]);
    w.charts.push_back(std::move(c3));
    return w;
}

} // namespace fatigue
