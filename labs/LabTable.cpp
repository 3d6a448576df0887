#include "labs/Lab.h"

#include "labs/lab2/Lab2.h"
#include "labs/lab8/Lab8.h"

namespace fatigue {

std::unique_ptr<Lab> CreateLab(int number)
{
    switch (number) {
    case 2: return std::make_unique<Lab2>();
    case 8: return std::make_unique<Lab8>();
    default: return nullptr;
    }
}

} // namespace fatigue
