#include "numeric/Real.h"

#include "numeric/Faults.h"

namespace fatigue {

#if FATIGUE_X87_EXTENDED
// Powers of two, exact in constant evaluation, so that stores during the static
// initialisation of other files find the table filled.
constinit const std::array<long double, detail::kRealExponents> detail::kRealUnit = [] {
    long double unit = 1;
    for (int e = 0; e < 128 + 39; ++e)
        unit /= 2;
    std::array<long double, kRealExponents> v{};
    for (long double& u : v) {
        u = unit;
        unit *= 2;
    }
    return v;
}();
#endif

void detail::RaiseStoreFault(Ext x)
{
    throw FloatFault(x.isNan() ? FloatFault::InvalidOperation : FloatFault::Overflow);
}

} // namespace fatigue
