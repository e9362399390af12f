#include "screens/vpfit.hpp"

namespace zelta {

// The fit is not built yet: Tc stays 0 and the parameter entry menu is shown again.
void VPFIT(Session&, double&, double&, double&) {}

}  // namespace zelta
