#include "labs/Lab.h"

#include "labs/lab2/Lab2.h"
#include "labs/lab5/Lab5.h"
#include "labs/lab7/Lab7.h"

namespace fatigue {

std::unique_ptr<Lab> CreateLab(int number)
{
    switch (number) {
    case 2: return std::make_unique<Lab2>();
    case 5: return std::make_unique<Lab5>();
    case 7: return std::make_unique<Lab7>();
    default: return nullptr;
    }
}

} // namespace fatigue
