#pragma once
// The lab table: one row per laboratory work with everything the program knows about
// a lab outside its own folder. Whatever enumerates the labs reads it: the desktop
// program's menus, windows and method pages, the batch runner's LAB range, the
// report header, the file name, the results table, and the test and benchmark
// loops. Adding a lab is its own files, one row here and its line in the method
// index (the LabParts test names whatever else is missing).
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
    // by object name.
    const char* runItem;
    const char* chartItem;

    // The lab's two windows: class and object names. A class name is one of the
    // desktop program's window classes (the program refuses to start otherwise);
    // nullptr gives the lab the shared input dialog or chart window under the
    // object name.
    const char* dialogClass;
    const char* dialogObject;
    const char* chartClass;
    const char* chartObject;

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
