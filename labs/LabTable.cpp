#include "labs/Lab.h"

#include "labs/lab2/Lab2.h"

namespace fatigue {

std::unique_ptr<Lab> CreateLab(int number)
{
    switch (number) {
    case 2: return std::make_unique<Lab2>();
    default: return nullptr;
    }
}

} // namespace fatigue
