#pragma once
// The lab table: one row per laboratory work with everything the program knows about
// a lab outside its own folder. The desktop program's menus and windows, the batch
// runner's LAB range, the report header, the file name, the fuzz targets and the
// test and benchmark loops all read it. Adding a lab is its folder, one row here,
// and its tests.
#include "report/Header.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace fatigue {

class Lab;

struct LabEntry {
    int number;

    // The menu items that run the lab ("Расчет") and show its charts ("Графики"),
    // by object name; each item's handler is the name followed by "Click".
    const char* runItem;
    const char* chartItem;

    // The lab's two windows: class and object names. A lab whose input dialog or
    // chart window has no class of its own in the desktop program gets the shared
    // one under these object names.
    const char* dialogClass;
    const char* dialogObject;
    const char* chartClass;
    const char* chartObject;
    // Where the desktop program creates them in its start-up order (see
    // StartupOrder in the shell: the identity dialog is 0, the About box 11, the
    // fastener browser 17).
    int dialogCreation;
    int chartCreation;

    HeaderLayout header;
    // The control whose text is the variant, and the result file's prefix: the file
    // is the prefix, the variant text as typed, ".res".
    const char* variantField;
    const char* filePrefix;

    std::unique_ptr<Lab> (*create)();

    // The names of the results table's figure columns, one per number the report
    // prints, in the report's order ("" leaves a number out); nullptr names them
    // after the report's symbols.
    std::vector<std::string> (*resultsColumns)() = nullptr;
};

// Every lab, in the order of their numbers.
std::span<const LabEntry> LabTable();
// The row of lab `number`, or nullptr when there is no such lab.
const LabEntry* FindLab(int number);

// The captions of the lab's menu items: its run ("Лабораторная работа №2") and its
// charts ("К лабораторной работе №2"), for every front end that lists the labs.
std::string RunItemCaption(const LabEntry& entry);
std::string ChartItemCaption(const LabEntry& entry);

} // namespace fatigue
