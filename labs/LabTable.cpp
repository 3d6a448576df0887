#include "labs/Lab.h"
#include "report/Faults.h"

#include "labs/lab1/Lab1.h"
#include "labs/lab2/Lab2.h"
#include "labs/lab3/Lab3.h"
#include "labs/lab4/Lab4.h"
#include "labs/lab5/Lab5.h"
#include "labs/lab6/Lab6.h"
#include "labs/lab7/Lab7.h"
#include "labs/lab8/Lab8.h"

namespace fatigue {

std::unique_ptr<Lab> CreateLab(int number)
{
    ClearFloatFlags(); // building a lab stores its initial values: start from clean flags
    switch (number) {
    case 1: return std::make_unique<Lab1>();
    case 2: return std::make_unique<Lab2>();
    case 3: return std::make_unique<Lab3>();
    case 4: return std::make_unique<Lab4>();
    case 5: return std::make_unique<Lab5>();
    case 6: return std::make_unique<Lab6>();
    case 7: return std::make_unique<Lab7>();
    case 8: return std::make_unique<Lab8>();
    default: return nullptr;
    }
}

} // namespace fatigue
