/*
 * Binds a Lab to its table row at construction: an unknown number throws there, while CreateLab
 * answers it with nullptr; the result file's name comes from that row and the form.
 */
#include "labs/Lab.h"

#include "numeric/Faults.h"

#include <stdexcept>

namespace fatigue {
namespace {

const LabEntry& EntryOf(int number)
{
    const LabEntry* entry = FindLab(number);
    if (!entry)
        throw std::out_of_range("no laboratory work " + std::to_string(number));
    return *entry;
}

} // namespace

Lab::Lab(int number) : entry_(EntryOf(number)) { }

std::string Lab::fileName() const { return entry_.filePrefix + variant() + ".res"; }

std::unique_ptr<Lab> CreateLab(int number)
{
    const LabEntry* entry = FindLab(number);
    return entry ? entry->create() : nullptr;
}

} // namespace fatigue
