#include "numeric/Real.h"

#include "numeric/Faults.h"

namespace fatigue {

void detail::RaiseStoreFault(Ext x)
{
    throw FloatFault(x.isNan() ? FloatFault::InvalidOperation : FloatFault::Overflow);
}

} // namespace fatigue
