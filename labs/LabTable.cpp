/*
 * Holds the table of the eight laboratory works as constants and answers lookups in it. A row
 * joins a lab's window names, header lines, variant control, file prefix, factory and results
 * columns. FindLab leads from a number to a row, and a lab being built passes through it too:
 * create() runs the lab's constructor, whose base class looks the row up again by number. The
 * number in a row and the one its lab class hands to the base must therefore agree, or the lab
 * would work with another row's header and prefix.
 */
#include "labs/LabTable.h"

#include "labs/Lab.h"
#include "labs/lab1/Lab1.h"
#include "labs/lab2/Lab2.h"
#include "labs/lab3/Lab3.h"
#include "labs/lab4/Lab4.h"
#include "labs/lab5/Lab5.h"
#include "labs/lab6/Lab6.h"
#include "labs/lab7/Lab7.h"
#include "labs/lab8/Lab8.h"

namespace fatigue {
namespace {

using namespace header;

} // namespace

// Each lab's columns of the results table (labs/labN/LabNResults.cpp).
std::vector<std::string> Lab1ResultsColumns();
// These declarations stand between the two unnamed namespaces on purpose: inside one they would
// name separate functions local to this source, and the definitions in the labs' own sources would
// not be found by the linker.
std::vector<std::string> Lab2ResultsColumns();
std::vector<std::string> Lab3ResultsColumns();
std::vector<std::string> Lab4ResultsColumns();
std::vector<std::string> Lab5ResultsColumns();
std::vector<std::string> Lab6ResultsColumns();
std::vector<std::string> Lab7ResultsColumns();
std::vector<std::string> Lab8ResultsColumns();

namespace {

// A constructor has no address to store, so each lab class gets a plain function without arguments
// that fits the row's create pointer. L needs a default constructor, as Lab1 has, which passes its
// number to the base itself.
template <class L>
std::unique_ptr<Lab> Make()
{
    // The pointer converts to the base type on return, so L must derive publicly from Lab; Lab's
    // virtual destructor lets the owner destroy it through that type.
    return std::make_unique<L>();
}

// The unnamed namespace reopened here is the same one as above, so its using directive still
// supplies Empty, Title, Text and the rest. This layout names User and Group as two entries, where
// the later ones have the single Identity.
constexpr HeaderLine kHeader1[] = {Empty,
                                   Title,
                                   Text(35, "Лабораторная работа №1"),
                                   Text(13, "Проектирование силовых элементов с отверстиями и галтельными переходами"),
                                   Text(32, "с учетом усталостной долговечности"),
                                   {HeaderLineKind::User},
                                   {HeaderLineKind::Group},
                                   Variant,
                                   Data};
constexpr HeaderLine kHeader2[] = {Empty,
                                   Empty,
                                   Title,
                                   Empty,
                                   Text(35, "Лабораторная работа №2"),
                                   Text(13, "Влияние фреттинг-коррозии на долговечность конструктивных элементов", 2),
                                   Text(13, "из алюминиевых сплавов"),
                                   Empty,
                                   Identity,
                                   Variant,
                                   Empty,
                                   Data};
// Variant and Data are spelled out here with an explicit 8 instead of the shared constants the
// other layouts use, so a change to those constants does not reach this lab.
constexpr HeaderLine kHeader3[] = {Empty,
                                   Empty,
                                   Title,
                                   Text(36, "Лабораторная работа №3"),
                                   Text(13, "Влияние радиального натяга на долговечность пластин с отверстиями,", 1),
                                   Text(13, "заполненными втулками, болтами и заклепками"),
                                   Empty,
                                   Identity,
                                   {HeaderLineKind::Variant, 8},
                                   {HeaderLineKind::Data, 8}};
constexpr HeaderLine kHeader4[] = {Empty,
                                   Title,
                                   Empty,
                                   Text(35, "Лабораторная работа №4"),
                                   Text(13, "Усталостная долговечность шарнирно-болтовых соединений"),
                                   Empty,
                                   Identity,
                                   Variant,
                                   Empty,
                                   Data};
constexpr HeaderLine kHeader5[] = {Empty,
                                   Empty,
                                   Title,
                                   Empty,
                                   Text(34, "Лабораторная работа №5"),
                                   Text(13, "Влияние типа заклепок и числа их рядов на долговечность срезных"),
                                   Text(13, "заклепочных соединений"),
                                   Empty,
                                   Identity,
                                   Variant,
                                   Empty,
                                   Data};
constexpr HeaderLine kHeader6[] = {Empty,
                                   Empty,
                                   Title,
                                   Empty,
                                   Text(33, "Лабораторная работа №6"),
                                   Text(13, "Влияние конструктивно-технологических факторов на долговечность"),
                                   Text(34, "срезных болтовых соединений", 1),
                                   Empty,
                                   Identity,
                                   Variant,
                                   Empty,
                                   Data};
constexpr HeaderLine kHeader7[] = {Empty,
                                   Empty,
                                   Title,
                                   Empty,
                                   Text(32, "Лабораторная работа №7"),
                                   Text(13, "Влияние конструктивных параметров на долговечность продольных"),
                                   Text(32, "соединений стенок лонжерона"),
                                   Empty,
                                   Identity,
                                   Variant,
                                   Empty,
                                   Data};
// Lab 8 has no variant line and no line of input data.
constexpr HeaderLine kHeader8[] = {Empty,
                                   Empty,
                                   Title,
                                   Text(34, "Лабораторная работа № 8"),
                                   Text(25, "Влияние вырезов на долговечность панелей крыла", 2),
                                   Identity};

// clang-format off
constexpr LabEntry kLabs[] = {
//   n  run    chart  dialog class   object       chart class object    header    variant   prefix
    {1, "Lab1", "gr1", "TIdLab1Dlg", "IdLab1Dlg", "TGraph1", "Graph1", kHeader1, "Edit1",  "Lab1_", Make<Lab1>, Lab1ResultsColumns},
    {2, "Lab2", "gr2", "TILab2",     "ILab2",     "Tform2",  "form2",  kHeader2, "Edit1",  "Lab2_", Make<Lab2>, Lab2ResultsColumns},
    {3, "Lab3", "gr3", "TILab3",     "ILab3",     "TForm3",  "Form3",  kHeader3, "Edit1",  "Lab3_", Make<Lab3>, Lab3ResultsColumns},
    {4, "Lab4", "gr4", "TILab4",     "ILab4",     "Tform4",  "form4",  kHeader4, "Edit1",  "Lab4_", Make<Lab4>, Lab4ResultsColumns},
    {5, "Lab5", "gr5", "TILab5",     "ILab5",     "TForm51", "Form51", kHeader5, "Edit1",  "Lab5_", Make<Lab5>, Lab5ResultsColumns},
    {6, "Lab6", "gr6", "TILab6",     "ILab6",     "Tform6",  "form6",  kHeader6, "Edit1",  "Lab6_", Make<Lab6>, Lab6ResultsColumns},
    {7, "Lab7", "gr7", "TILab7",     "ILab7",     "Tform7",  "form7",  kHeader7, "Edit1",  "Lab7_", Make<Lab7>, Lab7ResultsColumns},
    {8, "N81",  "gr8", "TLaba8",     "Laba8",     "Tform8",  "form8",  kHeader8, "Edit13", "Lab8_", Make<Lab8>, Lab8ResultsColumns},
};
// clang-format on

} // namespace

// The span refers to the constant array itself, which lasts as long as the program; nothing is
// copied, and callers may keep references to rows, as Lab does.
std::span<const LabEntry> LabTable() { return kLabs; }

// Searches by the number field, not by position: 8 gives the row at index 7, while 0 or 9 matches
// nothing. The result points into the table and must not be deleted.
const LabEntry* FindLab(int number)
{
    // Iterating by reference matters: with a copy, the returned address would be that of a loop
    // variable already gone. The first match wins, so a second row with the same number would
    // never be found.
    for (const LabEntry& entry : kLabs)
        if (entry.number == number)
            return &entry;
    // Callers have to test for this: CreateLab passes the null on, EntryOf turns it into an
    // exception.
    return nullptr;
}

std::string RunItemCaption(const LabEntry& entry) { return "Лабораторная работа №" + std::to_string(entry.number); }

// The phrase stands in another grammatical case than the run caption, so it is written out whole
// instead of being built from RunItemCaption.
std::string ChartItemCaption(const LabEntry& entry) { return "К лабораторной работе №" + std::to_string(entry.number); }

} // namespace fatigue
